#pragma once
// Every message the program shows to the user goes through one sink: message boxes in the program,
// a recorder in tests.
#include <QString>

class QWidget;

class IMessageSink {
 public:
  enum class Answer { Yes, No, Ok, Cancel };
  virtual ~IMessageSink() = default;
  // A plain information box with an OK button (the platform's ShowMessage).
  virtual void ShowMessage(const QString& text) = 0;
  // An error box, as the application's general error handler shows an uncaught error.
  virtual void ShowError(const QString& text) = 0;
  // A warning box with an OK button.
  virtual void ShowWarning(const QString& text) { ShowMessage(text); }
  // A question with Yes and No; returns the answer.
  virtual Answer AskYesNo(const QString& text, const QString& caption) = 0;
  // A warning with Yes and No; returns the answer.
  virtual Answer AskWarningYesNo(const QString& text) { return AskYesNo(text, QString()); }
};

// The sink in use; a message-box sink unless a test installed another one.
IMessageSink& Messages();
// Installs a sink (not owned) and returns the previous one; nullptr restores the message boxes.
IMessageSink* SetMessageSink(IMessageSink* sink);

// Shows messages as modal message boxes over the active window.
class TMessageBoxSink : public IMessageSink {
 public:
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  void ShowWarning(const QString& text) override;
  Answer AskYesNo(const QString& text, const QString& caption) override;
  Answer AskWarningYesNo(const QString& text) override;
};
