// The window's five fonts. The original faces are not installed here, so each
// names its original face first and then the installed face closest to it.
#pragma once

#include <QFont>

#include "controls.h"

namespace platebreak::frontend {

// Bold, at the pixel size of the font's point size at 96 dpi, whatever the
// screen's dpi, so text takes the same room as the layout was drawn for.
QFont fontFor(Font font);

}  // namespace platebreak::frontend
