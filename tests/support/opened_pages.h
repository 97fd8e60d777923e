#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

namespace velmora::testing {

// Takes the web pages the game opens, so that a test sees them and no browser
// starts.
class OpenedPages : public QObject {
    Q_OBJECT
  public:
    OpenedPages() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~OpenedPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    OpenedPages(const OpenedPages&) = delete;
    OpenedPages& operator=(const OpenedPages&) = delete;
    std::vector<std::string> pages;
  public slots:
    void open(const QUrl& url) { pages.push_back(url.toString().toStdString()); }
};

}  // namespace velmora::testing
