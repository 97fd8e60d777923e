#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <string>

namespace velmora::rules {

// The table's labels show a `value` in the language shown (Persian digits in
// Persian); the views only hand them the value.
inline void setValue(QQuickItem* label, const QVariant& value) {
    if (label != nullptr) label->setProperty("value", value);
}
inline void setValue(QQuickItem* label, const std::string& text) {
    setValue(label, QVariant(QString::fromStdString(text)));
}
inline void setValue(QQuickItem* label, int number) {
    setValue(label, QVariant(number));
}

}  // namespace velmora::rules
