// solver/solutionchunks.cpp: the solution list's chunks, allocated and freed.
#include "solver/solutionchunks.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void solutionchunks::NextChunk() {
    const std::size_t chunk = chunks.size();
    const std::size_t words = chunk == 0 ? firstchunk : chunk < growingchunks ? firstchunk << (chunk - 1) : fullchunk;
    const std::size_t bytes = words * sizeof(uint64_t);
    // Room first, so that a failure below leaves the list as it was.
    if (chunks.size() == chunks.capacity()) chunks.reserve(2 * chunks.size() + 16);
    void* memory = words == fullchunk ? std::aligned_alloc(bytes, bytes) : std::malloc(bytes);
    if (memory == nullptr) throw std::bad_alloc{};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the chunk works the same.
    if (words == fullchunk) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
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

void solutionchunks::clear() {
    for (uint64_t* chunk : chunks) std::free(chunk);
    std::vector<uint64_t*>().swap(chunks);
    count = 0;
    span = 0;
    next = chunkend = nullptr;
}
