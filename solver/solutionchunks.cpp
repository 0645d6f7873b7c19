// solver/solutionchunks.cpp: the solution list's chunks, allocated and freed.
#include "solver/solutionchunks.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t fullbytes = solutionchunks::fullchunk * sizeof(uint64_t);

// A full chunk is mapped on its own, aligned to its size: the allocator's
// aligned blocks of this size keep twice the address space mapped, so that
// under an address-space limit the list ran out at half its share, and
// what it frees may stay with the allocator instead of going back.
void* NewFullChunk() {
#if defined(__linux__)
    void* mapped = mmap(nullptr, 2 * fullbytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + fullbytes - 1) / fullbytes * fullbytes;
    if (aligned > start) munmap(mapped, aligned - start);
    if (aligned + fullbytes < start + 2 * fullbytes) {
        munmap(reinterpret_cast<void*>(aligned + fullbytes), start + 2 * fullbytes - aligned - fullbytes);
    }
    void* memory = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the chunk works the same.
    madvise(memory, fullbytes, MADV_HUGEPAGE);
#endif
    return memory;
#else
    return std::aligned_alloc(fullbytes, fullbytes);
#endif
}

void FreeFullChunk(uint64_t* chunk) {
#if defined(__linux__)
    munmap(chunk, fullbytes);
#else
    std::free(chunk);
#endif
}

// Chunk c's words: growing up to the full size, then full.
std::size_t ChunkWords(std::size_t c) {
    return c == 0 ? solutionchunks::firstchunk
           : c < solutionchunks::growingchunks ? solutionchunks::firstchunk << (c - 1)
                                               : solutionchunks::fullchunk;
}

void FreeChunk(std::size_t c, uint64_t* chunk) {
    if (c < solutionchunks::growingchunks)
        std::free(chunk);
    else
        FreeFullChunk(chunk);
}

}  // namespace

void solutionchunks::NextChunk() {
    const std::size_t words = ChunkWords(chunks.size());
    // Room first, so that a failure below leaves the list as it was.
    if (chunks.size() == chunks.capacity()) chunks.reserve(2 * chunks.size() + 16);
    void* memory;
    if (words == fullchunk && !spares.empty()) {
        memory = spares.back();
        spares.pop_back();
    } else {
        memory = words == fullchunk ? NewFullChunk() : std::malloc(words * sizeof(uint64_t));
    }
    if (memory == nullptr) throw std::bad_alloc{};
    chunks.push_back(static_cast<uint64_t*>(memory));
    next = chunks.back();
    chunkend = next + words;
}

// Lays the records out again two words each. Only a record the packing
// cannot hold leads here; the solver's never do.
void solutionchunks::Unpack() {
    solutionchunks unpacked;
    for (std::size_t i = 0; i < count; ++i) unpacked.push_back((*this)[i]);
    *this = std::move(unpacked);
}

uint64_t* solutionchunks::PrepareFullChunk() {
    auto* chunk = static_cast<uint64_t*>(NewFullChunk());
    if (chunk == nullptr) return nullptr;
    // A write to each page faults it in (zeroed by the system).
    constexpr std::size_t wordsperpage = 4096 / sizeof(uint64_t);
    for (std::size_t w = 0; w < fullchunk; w += wordsperpage) chunk[w] = 0;
    return chunk;
}

void solutionchunks::AddSpare(uint64_t* chunk) { spares.push_back(chunk); }

std::size_t solutionchunks::FullChunksWanted(std::size_t more) const {
    const std::size_t words = (count + more) * (BytesPerRecord() / sizeof(uint64_t));
    if (words <= fullchunk) return 0;
    // The full chunks that hold word words - 1 and all below it.
    const std::size_t needed = ChunkOf(words - 1) + 1 - growingchunks;
    const std::size_t held = (chunks.size() > growingchunks ? chunks.size() - growingchunks : 0) + spares.size();
    return needed > held ? needed - held : 0;
}

void solutionchunks::ReleaseSpares() {
    for (uint64_t* chunk : spares) FreeFullChunk(chunk);
    std::vector<uint64_t*>().swap(spares);
}

std::size_t solutionchunks::BytesHeld() const {
    std::size_t words = spares.size() * fullchunk;
    for (std::size_t c = 0; c < chunks.size(); ++c) words += ChunkWords(c);
    return words * sizeof(uint64_t);
}

void solutionchunks::Truncate(std::size_t n) {
    if (n >= count) return;
    if (n == 0) {
        const uint64_t keptspan = span;
        clear();
        span = keptspan;
        if (span != 0) mostpacked = (UINT64_MAX - (span - 1)) / span;
        return;
    }
    ReleaseSpares();
    const std::size_t words = n * (BytesPerRecord() / sizeof(uint64_t));
    const std::size_t last = ChunkOf(words - 1);
    for (std::size_t c = chunks.size(); c-- > last + 1;) FreeChunk(c, chunks[c]);
    chunks.resize(last + 1);
    next = chunks[last] + OffsetIn(words - 1) + 1;
    chunkend = chunks[last] + ChunkWords(last);
    count = n;
}

void solutionchunks::clear() {
    ReleaseSpares();
    for (std::size_t c = 0; c < chunks.size(); ++c) FreeChunk(c, chunks[c]);
    std::vector<uint64_t*>().swap(chunks);
    count = 0;
    span = 0;
    next = chunkend = nullptr;
}
