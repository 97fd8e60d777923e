#include "platform/qt/shaped_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "shell/text/text_reader.h"

namespace velmora::qt {
namespace {

// Draws composed Persian text through the game's routine, and the same text
// as the text renderer lays it out by itself, and compares the pictures: on
// screen, digits keep their order, brackets face inward and letters join.
class ShapedTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qml.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&qml);
        component.setData(
            "import QtQuick\nimport Velmora.Ui\nRectangle { width: 900; height: 300; color: "
            "'white'\n"
            "VLabel { objectName: 'ours'; x: 0; y: 0; width: 900; height: 150; color: 'black';"
            " horizontalAlignment: Text.AlignRight; fontSizeMode: Text.FixedSize }\n"
            "VLabel { objectName: 'theirs'; x: 0; y: 150; width: 900; height: 150; color: 'black';"
            " persian: true; horizontalAlignment: Text.AlignRight; fontSizeMode: Text.FixedSize } "
            "}",
            QUrl(QStringLiteral("file:///velmora-test/shaped.qml")));
        root = qobject_cast<QQuickItem*>(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        window.resize(900, 300);
        window.show();
    }
    void TearDown() override { delete root; }

    // The share of pixels that differ between the two renderings.
    double difference(const char* composed, const QString& logical) {
        setShapedText(root->findChild<QQuickItem*>("ours"),
                      QString::fromStdString(shell::convertToPersian(composed)));
        root->findChild<QQuickItem*>("theirs")->setProperty("text", logical);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QImage shot = window.grabWindow().convertToFormat(QImage::Format_Grayscale8);
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const bool a = qGray(shot.pixel(x, y)) < 128;
                const bool b = qGray(shot.pixel(x, y + 150)) < 128;
                if (a || b) ++inked;
                if (a != b) ++differing;
            }
        }
        return inked == 0 ? 1.0 : static_cast<double>(differing) / inked;
    }

    QQmlEngine qml;
    QQuickWindow window;
    QQuickItem* root = nullptr;
};

TEST_F(ShapedTextTest, DrawsAsTheRendererWouldLayItOut) {
    const struct {
        const char* composed;
        const char16_t* logical;  // the same text with Arabic-Indic digits
    } cases[] = {
        {"24", u"\u0662\u0664"},
        {"شما 24 سکه گرفتید", u"شما \u0662\u0664 سکه گرفتید"},
        {"جایزه (24) سکه", u"جایزه (\u0662\u0664) سکه"},
        {"بازی با کامپیوتر", u"بازی با کامپیوتر"},
    };
    for (const auto& c : cases) {
        EXPECT_LT(difference(c.composed, QString::fromUtf16(c.logical)), 0.05) << c.composed;
    }
    // And a wrong order does differ: the check can fail.
    EXPECT_GT(difference("24", QString::fromUtf16(u"\u0664\u0662")), 0.2);
}

}  // namespace
}  // namespace velmora::qt
