#pragma once

namespace velmora::backend {

class Database;

// Opens the file for durable writes and creates the tables it lacks.
//
// The operator edits the three operator_* and title_data tables by hand (see
// the README), so their constraints guard against typing mistakes, and the
// service reads them afresh on every request instead of keeping a copy.
void prepareSchema(Database& db);

}  // namespace velmora::backend
