#pragma once
// The file layer the preference store opens its files through: the system's
// own SQLite file layer, passed through untouched, with one switch that makes
// every write report a full disk (SQLITE_FULL, what SQLite's own layer reports
// for ENOSPC). Scripted runs and tests use the switch to play a full disk
// through the store's real failure path without filling a real one.
namespace engine::disk_vfs {

// The layer's registered name, for sqlite3_open_v2; registers it on first use.
// Null if it could not be registered (the store then uses SQLite's default).
const char* Name();

// While true, every write through the layer fails as on a full disk; reads,
// locks and syncs go on working.
void SetFull(bool full);
bool Full();

}  // namespace engine::disk_vfs
