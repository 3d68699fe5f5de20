// Has every subsystem register the shipped templates of its prints: called
// at start, by the setup tool and by the test fixtures, before anything
// writes or falls back on a shipped template.
#pragma once

void RegisterTemplates();
