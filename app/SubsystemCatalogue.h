// Has every subsystem register what it adds to the floors below it: the
// shipped templates of its prints and the indexes its reads need. Called at
// start, by the setup tool, the bench and the test fixtures, before a
// database is made, checked or brought up to date and before anything writes
// or falls back on a shipped template.
#pragma once

void RegisterSubsystems();
