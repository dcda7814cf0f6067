#include "machine/InParallel.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

size_t PartsFor(size_t count)
{
    // Asked once: the count is read from a file of the system's each time.
    static const size_t processors = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    return count < ManyRecords ? 1 : processors;
}

// One call's parts, shared by the calling thread and the workers.
struct WorkerThreads::Job
{
    Job(const std::function<void(size_t)>& work, size_t count) : work(work), count(count), failures(count) {}

    const std::function<void(size_t)>& work;
    const size_t count;
    size_t next = 1; // the part taken next; part 0 is the caller's
    size_t done = 0;
    // An exception leaving a thread would end the program: each is kept and
    // the first thrown again by the caller once all are done, as if the work
    // had run on its thread.
    std::vector<std::exception_ptr> failures;
    std::condition_variable finished;
};

class WorkerThreads::Team
{
public:
    ~Team()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    // Runs the parts of `job`, more than one. The caller takes parts too, whichever no worker has taken yet: its
    // work never waits for a worker to be scheduled, and with no thread to
    // spare (none could be started, or all are busy) it does all of it.
    void Run(Job& job)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        AddThreads(job.count - 1);
        jobs_.push_back(&job);
        lock.unlock();
        for (size_t i = 1; i < job.count; ++i)
            wake_.notify_one();
        RunPart(job, 0);
        lock.lock();
        ++job.done;
        while (job.next < job.count)
        {
            const size_t part = Take(job);
            lock.unlock();
            RunPart(job, part);
            lock.lock();
            ++job.done;
        }
        job.finished.wait(lock, [&] { return job.done == job.count; });
    }

private:
    void AddThreads(size_t count)
    {
        while (threads_.size() < count)
        {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                return;
            }
        }
    }

    void Serve()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;)
        {
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            Job& job = *jobs_.front();
            const size_t part = Take(job);
            lock.unlock();
            RunPart(job, part);
            lock.lock();
            if (++job.done == job.count)
                job.finished.notify_one();
        }
    }

    // The next part of `job`, which leaves the list once none is left.
    size_t Take(Job& job)
    {
        const size_t part = job.next++;
        if (job.next == job.count)
            jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
        return part;
    }

    static void RunPart(Job& job, size_t part)
    {
        try {
            job.work(part);
        } catch (...) {
            job.failures[part] = std::current_exception();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> jobs_; // each with a part not yet taken
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

WorkerThreads::WorkerThreads() : team_(std::make_unique<Team>()) {}

WorkerThreads::~WorkerThreads() = default;

void InParallel(WorkerThreads& workers, size_t count, const std::function<void(size_t)>& work)
{
    if (count <= 1)
    {
        if (count == 1)
            work(0);
        return;
    }
    WorkerThreads::Job job(work, count);
    workers.team_->Run(job);
    for (const std::exception_ptr& failure : job.failures)
        if (failure)
            std::rethrow_exception(failure);
}

void InParallel(size_t count, const std::function<void(size_t)>& work)
{
    WorkerThreads workers;
    InParallel(workers, count, work);
}
