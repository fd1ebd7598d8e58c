/*
 * Sends every user message through one sink: the one installed with SetMessageSink, or else a
 * message-box sink made on first use. Each box opens over the active window. Every box is titled
 * with the program's title except AskYesNo's, which uses the caller's caption.
 */
#include "MessageSink.h"

#include <QApplication>
#include <QMessageBox>

#include "ProgramNames.h"

namespace {
TMessageBoxSink& BoxSink() {
  static TMessageBoxSink sink;
  return sink;
}
// Not owned. Null means no installed sink, so Messages falls back to the box sink.
IMessageSink* current = nullptr;

QWidget* Parent() { return QApplication::activeWindow(); }
}  // namespace

IMessageSink& Messages() { return current ? *current : BoxSink(); }

IMessageSink* SetMessageSink(IMessageSink* sink) {
  IMessageSink* previous = current;
  current = sink;
  return previous;
}

void TMessageBoxSink::ShowMessage(const QString& text) {
  QMessageBox::information(Parent(), QString::fromLatin1(kApplicationTitle), text);
}

void TMessageBoxSink::ShowError(const QString& text) {
  QMessageBox::critical(Parent(), QString::fromLatin1(kApplicationTitle), text);
}

void TMessageBoxSink::ShowWarning(const QString& text) {
  QMessageBox::warning(Parent(), QString::fromLatin1(kApplicationTitle), text);
}

IMessageSink::Answer TMessageBoxSink::AskYesNo(const QString& text, const QString& caption) {
  // Any result other than Yes, such as closing the box, counts as No.
  return QMessageBox::question(Parent(), caption, text, QMessageBox::Yes | QMessageBox::No) ==
                 QMessageBox::Yes
             ? Answer::Yes
             : Answer::No;
}

IMessageSink::Answer TMessageBoxSink::AskWarningYesNo(const QString& text) {
  return QMessageBox::warning(Parent(), QString::fromLatin1(kApplicationTitle), text,
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
             ? Answer::Yes
             : Answer::No;
}
