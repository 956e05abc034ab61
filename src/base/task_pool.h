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
// every task has ended. In work run by RunStoppable, it begins no task once
// a stop is asked for and raises EStopped when the running ones have ended.
void RunTasks(int count, const std::function<void(int)>& task);

// The work was asked to stop and tasks were left out: its results are incomplete.
struct EStopped {};

// Runs `work` on this thread; RunTasks calls made in it, and in the tasks they
// run on any thread, ask `stopRequested` before each task. Once it says yes
// the work ends with the tasks that had begun, instead of at the end of a
// whole stage. True when the work ran to its end. `stopRequested` is called
// from several threads at once.
bool RunStoppable(const std::function<void()>& work, const std::function<bool()>& stopRequested);

// A place where long work outside the tasks (reading a project file) may end:
// in work run by RunStoppable it raises EStopped once a stop is asked for;
// elsewhere it does nothing.
void StopPoint();

// The threads RunTasks uses: the machine's cores, unless limited below (1:
// everything runs on the calling thread, as a serial run).
int TaskThreadCount();
// Limits the threads (0: the machine's cores again). The environment variable
// QUORVANE_THREADS gives the first limit of a process.
void SetTaskThreadCount(int count);

}  // namespace qv
