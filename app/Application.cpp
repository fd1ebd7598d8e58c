#include "Application.h"

#include <exception>

#include "MessageSink.h"

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Messages().ShowError(QString::fromUtf8(e.what()));
  } catch (...) {
    Messages().ShowError(QStringLiteral("Unbekannter Fehler"));
  }
  return false;
}
