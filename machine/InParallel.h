// Work on a million records shared among a few threads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// Lists longer than this are worked on in parts by several threads.
constexpr size_t ManyRecords = 100000;

// The number of parts to cut the work on `count` records into: one for a
// short list, else one per processor, at most four.
size_t PartsFor(size_t count);

// Threads kept from call to call for the many short runs of work of one
// task (a file read in many parts): each run then pays for a wake-up, not
// for threads started and ended. Started as a call first needs them; the
// last ends with the object, so no thread outlives the task.
class WorkerThreads
{
public:
    WorkerThreads();
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    struct Job;
    class Team;

private:
    friend void InParallel(WorkerThreads&, size_t, const std::function<void(size_t)>&);
    std::unique_ptr<Team> team_;
};

// Runs work(0) .. work(count - 1) at once on the worker threads and on this
// one, which runs work(0) and any part no thread has taken yet; returns when
// all are done. No part may wait for another: where no thread is free or
// none can be started, the parts run here one after another. An exception
// thrown by the work is thrown again here.
void InParallel(WorkerThreads& workers, size_t count, const std::function<void(size_t)>& work);
// The same on threads of the call's own.
void InParallel(size_t count, const std::function<void(size_t)>& work);
