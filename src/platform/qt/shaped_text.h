#pragma once

#include <QQuickItem>
#include <QString>

namespace velmora::qt {

// Text that the Persian text routine prepared is already shaped and ordered
// for a right-to-left label. To draw it so, each line is forced right to left,
// the brackets are swapped back (the renderer mirrors them a second time), the
// closing line feed is dropped, and the Arabic yeh's isolated and final forms
// are drawn as the dotless Persian ones.
QString drawFormOfShaped(const QString& shaped);

// Puts prepared text into a label and turns its right-to-left flag on.
void setShapedText(QQuickItem* label, const QString& shaped);

}  // namespace velmora::qt
