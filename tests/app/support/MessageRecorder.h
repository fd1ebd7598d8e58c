#pragma once
// The message sink of tests: records what the program would show instead of showing it.
#include <QStringList>

#include "MessageSink.h"

// Records messages instead of showing them and answers questions with a preset answer; installed
// as the program's sink for as long as it lives.
class TMessageRecorder : public IMessageSink {
 public:
  TMessageRecorder() : previous_(SetMessageSink(this)) {}
  ~TMessageRecorder() override { SetMessageSink(previous_); }
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;
  void ShowMessage(const QString& text) override { messages << text; }
  void ShowError(const QString& text) override { errors << text; }
  void ShowWarning(const QString& text) override { warnings << text; }
  Answer AskYesNo(const QString& text, const QString& caption) override {
    questions << text;
    return answer;
  }
  QStringList messages;
  QStringList errors;
  QStringList warnings;
  QStringList questions;
  Answer answer = Answer::Yes;

 private:
  IMessageSink* previous_;
};
