// solver/columns/workers.cpp: the column search's intervals on several
// threads. Each thread searches intervals with its own copy of the prepared
// engine. The calling thread, which owns the window, keeps the line of
// intervals in ascending order, hands out the next ones and records each
// one once every interval below it is recorded; while it waits it steps the
// progress bar for the threads' steps and lets Abort in. So the list, its
// numbering and what an Abort keeps are what one thread gives.
//
// Only a puzzle whose replay binds no letters searches here: its replay
// writes nothing that the threads share.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/appstate.h"
#include "core/memoryprobe.h"
#include "solver/checkpoint.h"
#include "solver/columns/engine.h"
#include "solver/columns/findingorder.h"
#include "solver/match.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace columnengine {

namespace {

// A block: its leading cells, and the letters bound for it.
struct block {
    int8_t cells[maxcells];
    letters bound;
};

// A stretch of one block's multiplicands in the line.
struct piece {
    const block* of = nullptr;
    int64_t from = 0, to = 0;
    enum class stage { waiting, handedout, searching, searched, ready } now = stage::waiting;
    int64_t cutat = 0;  // the width when it was handed out
    // What a thread's search of it gave: how it ended and where (at `to`,
    // or lower where the buffer let its higher half go), whether it stayed
    // well inside its bounds, the widths an overflow suggests, and the
    // candidates in finding order.
    intervalend end = intervalend::done;
    int64_t reached = 0;
    bool roomy = false;
    intervalwidths widths;
    std::vector<candidate> found;
    std::exception_ptr failure;
};

piece Stretch(const block* of, int64_t from, int64_t to) {
    piece p;
    p.of = of;
    p.from = from;
    p.to = to;
    return p;
}

// Pieces out with the threads, and searched ones waiting to be recorded,
// at most: one spare beside each thread keeps them all busy, and the
// waiting ones, up to a few MB each, are held to two a thread.
int MostOut(int threads) { return threads + 1; }
int MostWaiting(int threads) { return 2 * threads; }

constexpr std::size_t chunksahead = 4;  // 8 MB of the solution list

}  // namespace

struct threadedsearch {
    threadedsearch(const tables& whole, engine& own) : whole(whole), own(own) {}
    const tables& whole;
    engine& own;  // the calling thread's, for a single multiplicand
    std::mutex mutex;
    std::condition_variable handedout;  // a piece was handed out, or the threads stop
    std::condition_variable searched;   // a thread searched a piece
    std::list<piece> line;              // ascending; the first is recorded next
    std::deque<block> blocks;
    intervalwidths widths;
    std::atomic<bool> stop{false};  // set, under the mutex, when the threads are to stop
    std::atomic<uint64_t> checkpointsowed{0};
    uint64_t checkpointspassed = 0;
    std::vector<std::unique_ptr<engine>> engines;
    std::vector<std::thread> threads;
    // Chunks of the solution list faulted in by the threads, for what they
    // found and the calling thread has yet to record: how many more it
    // wants, how many a thread is making, and those made.
    std::size_t chunkswanted = 0, chunksmaking = 0;
    std::vector<uint64_t*> preparedchunks;
};

void CountThreadStep(engine& e) {
    threadedsearch& search = *e.sharedby;
    if (search.stop.load(std::memory_order_relaxed)) throw intervaloverflow{false};
    if (++e.nodes % app.columnlimits.stepsperprogress == 0) search.checkpointsowed.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// What a thread takes beside the list: its copy of the engine, the
// engine's buffer of candidates and its sort's other half, the copy of
// it handed over, the two searched pieces it may have waiting, and the
// stack it touches.
uint64_t ThreadMemoryBytes() {
    const uint64_t buffer = app.columnlimits.mostbuffered * sizeof(candidate);
    return 2 * sizeof(engine) + 5 * buffer + (uint64_t{256} << 10);
}

// And what it maps beyond that: its stack and the allocator's arena
// (asked of the system once: neither changes while the program runs).
uint64_t ThreadAddressOnlyBytes() {
    static const uint64_t bytes = ThreadAddressBytes();
    return bytes;
}

// Of `wanted` threads, as many as the memory measured at the solve's start
// allows: together they take at most a sixteenth of the list's share (of
// memory, and of address space), so that the list keeps nearly what one
// thread keeps; down to one, the calling thread alone.
int ThreadsWithinBudget(int wanted) {
    const solutionstore& list = app.solutions;
    const uint64_t bytes = ThreadMemoryBytes(), address = bytes + ThreadAddressOnlyBytes();
    int threads = wanted;
    while (threads > 1 && (static_cast<uint64_t>(threads) * bytes > list.memorybytes / 16 ||
                           static_cast<uint64_t>(threads) * address > list.addressbytes / 16))
        --threads;
    return threads;
}

// The threads to search on: as many as the limits say, or one per
// processor core (asked of the system once), within the memory budget.
int ThreadCount() {
    static const int cores = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    return ThreadsWithinBudget(app.columnlimits.threads > 0 ? app.columnlimits.threads : cores);
}

bool ThreadsMayTakeOver() { return app.matches.letterless && ThreadCount() > 1; }

}  // namespace

// The search starts on this thread, so that a short one costs no threads.
// An interval that outgrows the steps after which they pay is given up
// (at most a fraction of a second's work), and what is left goes to the
// threads.
void SetStepLimit(engine& e) {
    e.steplimit = app.columnlimits.moststeps;
    if ((e.t.parts & partthreads) && ThreadsMayTakeOver()) e.steplimit = std::min(e.steplimit, app.columnlimits.threadedsteps);
}

bool ThreadsWanted(const engine& e) {
    return (e.t.parts & partthreads) && ThreadsMayTakeOver() && e.nodes >= app.columnlimits.threadedsteps;
}

namespace {

using pieceat = std::list<piece>::iterator;

pieceat FirstHandedOut(threadedsearch& search) {
    return std::find_if(search.line.begin(), search.line.end(),
                        [](const piece& p) { return p.now == piece::stage::handedout; });
}

// Faults in the chunks the solution list wants, off the calling thread,
// which records solutions as fast as the threads find them in a puzzle
// with tens of millions: there faulting in its memory took more than half
// its time.
void MakeWantedChunks(threadedsearch& search, std::unique_lock<std::mutex>& lock) {
    while (search.chunkswanted > 0 && !search.stop) {
        --search.chunkswanted;
        ++search.chunksmaking;
        lock.unlock();
        uint64_t* chunk = solutionchunks::PrepareFullChunk();
        lock.lock();
        --search.chunksmaking;
        if (chunk == nullptr) return;
        search.preparedchunks.push_back(chunk);
    }
}

// Searches the first piece handed out with the engine `e`: on a thread, or
// on the calling thread where no thread could be started.
void SearchFirstHandedOut(threadedsearch& search, engine& e, std::unique_lock<std::mutex>& lock) {
    piece& p = *FirstHandedOut(search);
    p.now = piece::stage::searching;
    lock.unlock();
    // The calling thread leaves a piece alone while it is searched.
    int64_t to = p.to;
    intervalend end = intervalend::toolong;
    std::vector<candidate> found;
    std::exception_ptr failure;
    try {
        end = SearchBoundedInterval(e, search.whole, p.of->cells, p.of->bound, p.from, to);
        found = e.found;
    } catch (...) {
        failure = std::current_exception();
    }
    const bool roomy = IntervalRoomy(e);
    e.found.clear();
    lock.lock();
    p.end = end;
    p.reached = to;
    p.roomy = roomy;
    p.widths = e.widths;
    p.found.swap(found);
    p.failure = failure;
    p.now = piece::stage::searched;
}

// One thread: searches the pieces handed out, first in line first.
void SearchPieces(threadedsearch& search, engine& e) {
    std::unique_lock lock(search.mutex);
    for (;;) {
        search.handedout.wait(lock, [&] { return search.stop || FirstHandedOut(search) != search.line.end(); });
        if (search.stop) return;
        SearchFirstHandedOut(search, e, lock);
        search.searched.notify_one();
        MakeWantedChunks(search, lock);
    }
}

// The widths after a piece was searched, as one thread adapts them, except
// that pieces come back out of order: an overflow only ever narrows them,
// and only a piece cut at the present width may double it (one cut before
// an overflow narrowed it says nothing about the narrower pieces since).
void AdaptSharedWidths(intervalwidths& widths, const piece& p) {
    intervalwidths adapted = p.end == intervalend::toomany ? p.widths : widths;
    AdaptWidths(adapted, p.end, p.from, p.to, p.reached, p.roomy && p.cutat == widths.width);
    if (p.end != intervalend::done && adapted.width > widths.width) return;
    widths = adapted;
}

// Takes in what the threads searched: an overflow goes back to waiting, to
// be cut smaller; an interval that ended early leaves the rest of its piece
// waiting right behind it.
void SettleSearched(threadedsearch& search) {
    for (pieceat at = search.line.begin(); at != search.line.end(); ++at) {
        piece& p = *at;
        if (p.now != piece::stage::searched) continue;
        if (p.failure) std::rethrow_exception(p.failure);
        AdaptSharedWidths(search.widths, p);
        if (p.end != intervalend::done) {
            p.now = piece::stage::waiting;
            continue;
        }
        if (p.reached < p.to) {
            search.line.insert(std::next(at), Stretch(p.of, p.reached + 1, p.to));
            p.to = p.reached;
        }
        p.now = piece::stage::ready;
    }
}

// Hands the chunks made to the solution list, and asks for those it will
// want for the pieces searched and not yet recorded, within what the list
// may hold.
void WantChunks(threadedsearch& search) {
    solutionstore& list = app.solutions;
    for (uint64_t* chunk : search.preparedchunks) list.records.AddSpare(chunk);
    search.preparedchunks.clear();
    std::size_t pending = 0;
    for (const piece& p : search.line) {
        if (p.now == piece::stage::ready) pending += p.found.size();
    }
    // Once the list holds a full chunk's worth, a few chunks more are kept
    // ready, so that they are made before the records that need them come.
    if (list.records.size() >= solutionchunks::fullchunk) pending += chunksahead * solutionchunks::fullchunk;
    const std::size_t most = std::min(list.limit, list.memorylimit);
    pending = std::min(pending, most - std::min(most, list.records.size()));
    const std::size_t wanted = list.records.FullChunksWanted(pending);
    search.chunkswanted = wanted > search.chunksmaking ? wanted - search.chunksmaking : 0;
}

// Records the first pieces in line while they are ready; a single
// multiplicand first in line is searched here, by the plain search, which
// records as it goes.
void RecordReady(threadedsearch& search, std::unique_lock<std::mutex>& lock) {
    while (!search.line.empty()) {
        piece& p = search.line.front();
        if (p.now == piece::stage::waiting && p.from == p.to) {
            lock.unlock();
            int64_t to = p.to;
            SearchInterval(search.own, search.whole, p.of->cells, p.of->bound, p.from, to);
            search.own.found.clear();
            lock.lock();
        } else if (p.now == piece::stage::ready) {
            lock.unlock();
            RecordCandidates(p.found);
            lock.lock();
        } else {
            return;
        }
        search.line.pop_front();
    }
}

// Hands out the waiting pieces in line order, each cut to the width, while
// the threads have room and the searched pieces ahead of it are few; a
// single multiplicand waits to be first in line. True when the line has
// nothing left to hand out and the threads have room for more.
bool HandOut(threadedsearch& search) {
    // With no thread started, the calling thread searches as one would.
    const int threads = std::max(1, static_cast<int>(search.threads.size()));
    int out = 0;
    for (const piece& p : search.line) out += p.now == piece::stage::handedout || p.now == piece::stage::searching;
    int held = 0;
    for (pieceat at = search.line.begin(); at != search.line.end(); ++at) {
        piece& p = *at;
        held += p.now == piece::stage::searched || p.now == piece::stage::ready;
        if (p.now != piece::stage::waiting || p.from == p.to) continue;
        if (out == MostOut(threads) || held >= MostWaiting(threads)) return false;
        // No wider than an even share of the threads' room, so that a long
        // stretch keeps them all busy from the start.
        const int64_t share = std::max<int64_t>(1, (p.to - p.from + 1) / (MostOut(threads) - out));
        const int64_t width = std::min(search.widths.width, share);
        if (p.to - p.from >= width) {
            search.line.insert(std::next(at), Stretch(p.of, p.from + width, p.to));
            p.to = p.from + width - 1;
        }
        p.now = piece::stage::handedout;
        p.cutat = search.widths.width;
        ++out;
        search.handedout.notify_one();
    }
    return out < MostOut(threads);
}

// The calling thread's part while the threads search: the progress steps
// their search steps owe, and a look at Abort and Close.
void LookAtWindow(threadedsearch& search) {
    const uint64_t owed = search.checkpointsowed.load(std::memory_order_relaxed);
    while (search.checkpointspassed < owed) {
        ++search.checkpointspassed;
        Checkpoint();
    }
    PassRaceBudget();
    PassAbortPlace();
}

// Runs the line until `enough` says so: settles, records and hands out,
// and in between waits a moment for the threads and looks at the window.
template <typename Enough>
void RunLine(threadedsearch& search, Enough enough) {
    std::unique_lock lock(search.mutex);
    for (;;) {
        SettleSearched(search);
        WantChunks(search);
        RecordReady(search, lock);
        if (enough(HandOut(search))) return;
        if (search.threads.empty()) {
            // No thread could be started: the calling thread searches.
            if (FirstHandedOut(search) != search.line.end()) SearchFirstHandedOut(search, *search.engines.front(), lock);
        } else {
            // Woken by each piece searched; else 2 ms, well inside a 16 ms frame, so Abort answers at once.
            search.searched.wait_for(lock, std::chrono::milliseconds(2));
        }
        lock.unlock();
        LookAtWindow(search);
        lock.lock();
    }
}

}  // namespace

void threadsstopper::operator()(threadedsearch* search) const {
    {
        std::lock_guard lock(search->mutex);
        search->stop = true;
    }
    search->handedout.notify_all();
    for (std::thread& thread : search->threads) thread.join();
    if (!search->threads.empty()) search->own.ran |= partthreads;
    for (const std::unique_ptr<engine>& e : search->engines) search->own.ran |= e->ran;
    // The chunks made and not taken go back with the list's own spares.
    for (uint64_t* chunk : search->preparedchunks) app.solutions.records.AddSpare(chunk);
    app.solutions.records.ReleaseSpares();
    delete search;
}

// Starts as many threads as the budget allows and the system lets start:
// one it refuses (no room for its stack, or too many threads) is no
// failure, the search goes on with fewer, or on the calling thread alone.
// What the threads take is set aside from the list's share.
threadedsearchptr StartThreads(const preparedengine& prepared) {
    threadedsearchptr search(new threadedsearch(*prepared.whole, *prepared.e));
    search->widths = prepared.e->widths;
    const int wanted = ThreadCount();
    for (int i = 0; i < wanted; ++i) {
        search->engines.push_back(std::make_unique<engine>(*prepared.e));
        search->engines.back()->sharedby = search.get();
        search->engines.back()->steplimit = app.columnlimits.moststeps;
    }
    SetAsideSolutionMemory(wanted * ThreadMemoryBytes(), wanted * ThreadAddressOnlyBytes());
    for (std::unique_ptr<engine>& e : search->engines) {
        try {
            if (static_cast<int>(search->threads.size()) >= app.columnlimits.startablethreads)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            search->threads.emplace_back(SearchPieces, std::ref(*search), std::ref(*e));
        } catch (const std::system_error&) {
            break;
        }
    }
    return search;
}

void SearchBlockOnThreads(threadedsearch& search, const int8_t* blockcells, const letters& bound, int64_t from) {
    int64_t low, high;
    BlockSpan(search.whole, blockcells, bound, low, high);
    low = std::max(low, from);
    if (low > high) return;
    {
        std::lock_guard lock(search.mutex);
        block& b = search.blocks.emplace_back();
        std::copy(blockcells, blockcells + maxcells, b.cells);
        b.bound = bound;
        search.line.push_back(Stretch(&b, low, high));
    }
    RunLine(search, [](bool wantsmore) { return wantsmore; });
}

void FinishThreads(threadedsearch& search) {
    RunLine(search, [&search](bool) { return search.line.empty(); });
}

}  // namespace columnengine

int ColumnSearchThreads() { return columnengine::ThreadsMayTakeOver() ? columnengine::ThreadCount() : 1; }
