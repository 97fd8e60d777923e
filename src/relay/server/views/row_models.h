#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora::relay {

// A list model of rows that each have a key and a few texts. The screen's
// lists are views over it, so thousands of rows cost only the visible items.
class KeyedRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

  public:
    explicit KeyedRowsModel(QStringList roleNames, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds the row, or changes it when the key is known.
    void upsert(std::uint64_t key, const QVariantList& values);
    void remove(std::uint64_t key);
    void moveToTop(std::uint64_t key);

    // A row's button: the owner of the model hears it as `acted`.
    Q_INVOKABLE void act(const QString& action, qulonglong key) { emit acted(action, key); }

  signals:
    void countChanged();
    void acted(const QString& action, qulonglong key);

  private:
    struct Row {
        std::uint64_t key;
        QVariantList values;
    };
    void reindexFrom(std::size_t first);

    QStringList roles_;
    std::vector<Row> rows_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
};

}  // namespace velmora::relay
