/*
 * Keeps a flat list of rows for QML in which a row is found by its key without a search. rows_
 * holds the order and index_ maps each key to its position, so a change that shifts rows has to
 * renumber them before the model reports that it is done.
 */
#include "relay/server/views/row_models.h"

namespace velmora::relay {
namespace {

constexpr int kKeyRole = Qt::UserRole;

}  // namespace

KeyedRowsModel::KeyedRowsModel(QStringList roleNames, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roleNames)) {}

int KeyedRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= rows_.size())
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == kKeyRole) return QVariant::fromValue(static_cast<qulonglong>(row.key));
    // Values sit in the roles after the key's: kKeyRole + 1 gives field 0, kKeyRole + 3 gives
    // field 2.
    const int field = role - kKeyRole - 1;
    if (field < 0 || field >= row.values.size()) return {};
    return row.values[field];
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const {
    QHash<int, QByteArray> names;
    names[kKeyRole] = "rowKey";
    for (int i = 0; i < roles_.size(); ++i) names[kKeyRole + 1 + i] = roles_[i].toUtf8();
    return names;
}

void KeyedRowsModel::upsert(std::uint64_t key, const QVariantList& values) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        rows_[it->second].values = values;
        const QModelIndex at = index(static_cast<int>(it->second));
        emit dataChanged(at, at);
        return;
    }
    const int at = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), at, at);
    // Taken before the push, when the size equals the new row's position.
    index_[key] = rows_.size();
    rows_.push_back(Row{key, values});
    endInsertRows();
    emit countChanged();
}

void KeyedRowsModel::remove(std::uint64_t key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    const std::size_t at = it->second;
    beginRemoveRows(QModelIndex(), static_cast<int>(at), static_cast<int>(at));
    rows_.erase(rows_.begin() + static_cast<long>(at));
    index_.erase(it);
    // Rows behind the gap moved up by one: with A, B, C, removing B leaves C at 1 while index_
    // still says 2.
    reindexFrom(at);
    endRemoveRows();
    emit countChanged();
}

void KeyedRowsModel::moveToTop(std::uint64_t key) {
    auto it = index_.find(key);
    // A row already on top must stop here, because Qt refuses a move of a row onto its own place.
    if (it == index_.end() || it->second == 0) return;
    const std::size_t at = it->second;
    beginMoveRows(QModelIndex(), static_cast<int>(at), static_cast<int>(at), QModelIndex(), 0);
    Row row = std::move(rows_[at]);
    rows_.erase(rows_.begin() + static_cast<long>(at));
    rows_.insert(rows_.begin(), std::move(row));
    reindexFrom(0);
    endMoveRows();
}

void KeyedRowsModel::reindexFrom(std::size_t first) {
    for (std::size_t i = first; i < rows_.size(); ++i) index_[rows_[i].key] = i;
}

}  // namespace velmora::relay
