// solver/solutionchunks.cpp: the solution list's chunks, allocated and freed.
#include "solver/solutionchunks.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void solutionchunks::AddChunk(std::size_t chunk) {
    const std::size_t records = chunk == 0 ? firstchunk : chunk < growingchunks ? firstchunk << (chunk - 1) : fullchunk;
    const std::size_t bytes = records * sizeof(solutionvec);
    // Room first, so that a failure below leaves the list as it was.
    if (chunks.size() == chunks.capacity()) chunks.reserve(2 * chunks.size() + 16);
    void* memory = records == fullchunk ? std::aligned_alloc(bytes, bytes) : std::malloc(bytes);
    if (memory == nullptr) throw std::bad_alloc{};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the chunk works the same.
    if (records == fullchunk) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    chunks.push_back(static_cast<solutionvec*>(memory));
}

void solutionchunks::clear() {
    for (solutionvec* chunk : chunks) std::free(chunk);
    std::vector<solutionvec*>().swap(chunks);
    count = 0;
}
