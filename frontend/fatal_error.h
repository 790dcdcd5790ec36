// How the program reports a failure that ends it.
#pragma once

#include <QString>

namespace platebreak::frontend {

// Writes the message to stderr, then shows it in a critical message box and
// waits for the player to close it.
void reportFatalError(const QString& message);

}  // namespace platebreak::frontend
