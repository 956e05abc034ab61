#pragma once

// The project targets: a project context over quiet sinks, the default
// settings and the critical-value tables, made once per process.

#include <string>

#include "base/progress_sink.h"
#include "fuzz_support.h"
#include "project/project_context.h"
#include "stat/critical_value_tables.h"

namespace qv::fuzz {

inline const TProjectContext& ProjectContext() {
    static TQuietMessageSink messages;
    static TNullProgressSink progress;
    static TSetup global = DefaultSetup();
    static const TCriticalValueTables tables(messages);
    // Nothing is saved: the save dialog is "cancelled".
    static const TProjectContext context{
        global, messages,   progress,
        tables, FixedClock, [](const std::string& current, const std::string&) { return current; }};
    return context;
}

}  // namespace qv::fuzz
