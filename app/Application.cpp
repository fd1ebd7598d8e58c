/*
 * Catches any exception thrown while an event is delivered, shows its text or a general error
 * message, and lets the program go on.
 */
#include "Application.h"

#include <exception>

#include "MessageSink.h"

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Messages().ShowError(QString::fromUtf8(e.what()));
  } catch (...) {
    Messages().ShowError(QCoreApplication::translate("TApplication", "Unbekannter Fehler"));
  }
  // Reached only after an exception: the event counts as not handled.
  return false;
}
