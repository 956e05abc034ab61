#pragma once

// Independent pieces of one calculation run on every core of the machine: a
// call hands out task numbers 0 … count−1 to worker threads (and the calling
// thread), and returns when all are done. Each task writes only its own
// results, so the results are the same whatever order the tasks ran in.

#include <functional>

namespace qv {

// Runs task(i) for every i in 0 … count−1 and returns when all have ended.
// Inside a task it runs the tasks one after another on that thread. The
// error of the lowest task number that failed is raised again here, after
// every task has ended.
void RunTasks(int count, const std::function<void(int)>& task);

// The threads RunTasks uses: the machine's cores, unless limited below (1:
// everything runs on the calling thread, as a serial run).
int TaskThreadCount();
// Limits the threads (0: the machine's cores again). The environment variable
// QUORVANE_THREADS gives the first limit of a process.
void SetTaskThreadCount(int count);

}  // namespace qv
