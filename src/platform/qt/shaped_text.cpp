/*
 * Rewrites prepared text so that Qt lays out each line from right to left in the order given, and
 * puts the result into a label. Replacements are one character for one; only the direction marks
 * make the text longer.
 */
#include "platform/qt/shaped_text.h"

namespace velmora::qt {

namespace {
constexpr char16_t kRightToLeftOverride = 0x202E;
constexpr char16_t kYehIsolated = 0xFEF1;
constexpr char16_t kYehFinal = 0xFEF2;
constexpr char16_t kFarsiYehIsolated = 0xFBFC;
constexpr char16_t kFarsiYehFinal = 0xFBFD;
}  // namespace

QString drawFormOfShaped(const QString& shaped) {
    QString text = shaped;
    // Just one feed is dropped, so text ending in two keeps an empty last line.
    if (text.endsWith(QChar(u'\n'))) text.chop(1);
    QString drawn;
    drawn.reserve(text.size() + 4);
    drawn += QChar(kRightToLeftOverride);
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'\n':
                drawn += c;
                // A direction override ends with its paragraph, so every line after a feed needs a
                // mark of its own.
                drawn += QChar(kRightToLeftOverride);
                break;
            case u'(':
                drawn += QChar(u')');
                break;
            case u')':
                drawn += QChar(u'(');
                break;
            case u'[':
                drawn += QChar(u']');
                break;
            case u']':
                drawn += QChar(u'[');
                break;
            case u'<':
                drawn += QChar(u'>');
                break;
            case u'>':
                drawn += QChar(u'<');
                break;
            // Only these two forms are exchanged; the initial and medial yeh keep their dots and
            // pass through the default case.
            case kYehIsolated:
                drawn += QChar(kFarsiYehIsolated);
                break;
            case kYehFinal:
                drawn += QChar(kFarsiYehFinal);
                break;
            default:
                drawn += c;
        }
    }
    return drawn;
}

void setShapedText(QQuickItem* label, const QString& shaped) {
    if (label == nullptr) return;
    // Both properties are looked up by name at run time, so the label's type has to declare them;
    // an undeclared one would be stored without changing what is drawn.
    label->setProperty("rightToLeft", true);
    label->setProperty("text", drawFormOfShaped(shaped));
}

}  // namespace velmora::qt
