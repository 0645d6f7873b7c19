// solver/solutionchunks.cpp: the solution list's chunks, allocated and freed.
#include "solver/solutionchunks.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t fullbytes = solutionchunks::fullchunk * sizeof(uint64_t);

void* NewFullChunk() {
    void* memory = std::aligned_alloc(fullbytes, fullbytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the chunk works the same.
    if (memory != nullptr) madvise(memory, fullbytes, MADV_HUGEPAGE);
#endif
    return memory;
}

}  // namespace

void solutionchunks::NextChunk() {
    const std::size_t chunk = chunks.size();
    const std::size_t words = chunk == 0 ? firstchunk : chunk < growingchunks ? firstchunk << (chunk - 1) : fullchunk;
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
    for (uint64_t* chunk : spares) std::free(chunk);
    std::vector<uint64_t*>().swap(spares);
}

void solutionchunks::clear() {
    ReleaseSpares();
    for (uint64_t* chunk : chunks) std::free(chunk);
    std::vector<uint64_t*>().swap(chunks);
    count = 0;
    span = 0;
    next = chunkend = nullptr;
}
