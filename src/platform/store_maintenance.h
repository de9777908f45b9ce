// What repair and compaction of a store database share. Both build the new file beside the old
// one, sync it and only then rename it into place, so that a failure or a crash at any point
// leaves the user with at least what there was before.
#pragma once

#include <string_view>

#include "platform/store.h"
#include "platform/store_sqlite.h"

namespace qvt {

// A name beside the database with another extension, in capitals as new files are.
fs::path Beside(const fs::path& database, std::string_view extension);
// Removes a file and its rollback journal, when they are there.
void RemoveWithJournal(const fs::path& path);
// Throws StoreError when there is no such file.
void CheckPresent(const fs::path& database);
// True when SQLite finds nothing wrong with the file, its tables or its indexes.
bool Sound(StoreDatabase& db);
// Records of all the tables noted in the database.
long long CountRecords(StoreDatabase& db);
// Syncs the finished file, renames it over the database and syncs the folder.
void PutInPlace(const fs::path& finished, const fs::path& database);

}  // namespace qvt
