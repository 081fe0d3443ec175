#pragma once
// One holder of a name on the device at a time: an exclusive lock on the file "<name>.lock" in the
// runtime folder (Ipc.h), taken without waiting and held until the process ends. The system lets
// it go however the process ends: a killed holder leaves the file behind, but not the lock. It is
// neither handed to the programs the process starts nor kept across an exec, so a program that runs
// itself again takes it anew.

// True when this process holds the name now (again true when it already did). Also true, with a
// line on standard error, when the runtime folder or the file cannot be used: nothing is then known
// of another holder.
bool TakeInstanceLock(const char* name);
