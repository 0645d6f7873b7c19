// The solution list's storage: records appended in chunks that never move.
// The first chunks are small, so that a solve with a few solutions touches a
// few pages; they double up to 2 MB, and every later chunk is 2 MB, asked
// for as a huge page where the system allows it. A solve with tens of
// millions of solutions spends much of its time on the page faults of the
// memory its records take; 2 MB pages take 512 times fewer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

struct solutionvec {
    int64_t multiplicand = 0;
    int64_t multiplier = 0;
};

class solutionchunks {
public:
    static constexpr std::size_t firstchunk = 256;            // records in the first chunk
    static constexpr std::size_t fullchunk = 131072;          // records in a 2 MB chunk
    static constexpr int growingchunks = 10;                  // chunks before the first full one

    solutionchunks() = default;
    solutionchunks(const solutionchunks&) = delete;
    solutionchunks& operator=(const solutionchunks&) = delete;
    solutionchunks(solutionchunks&& o) noexcept : chunks(std::move(o.chunks)), count(o.count) {
        o.chunks.clear();
        o.count = 0;
    }
    solutionchunks& operator=(solutionchunks&& o) noexcept {
        if (this != &o) {
            clear();
            chunks = std::move(o.chunks);
            count = o.count;
            o.chunks.clear();
            o.count = 0;
        }
        return *this;
    }
    ~solutionchunks() { clear(); }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const solutionvec& operator[](std::size_t i) const { return chunks[ChunkOf(i)][OffsetIn(i)]; }
    const solutionvec& back() const { return (*this)[count - 1]; }

    // Appends a record; raises std::bad_alloc when no chunk can be had.
    void push_back(const solutionvec& record) {
        const std::size_t chunk = ChunkOf(count);
        if (chunk == chunks.size()) AddChunk(chunk);
        chunks[chunk][OffsetIn(count)] = record;
        ++count;
    }
    // Empties the list and hands its memory back.
    void clear();

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = solutionvec;
        using difference_type = std::ptrdiff_t;
        using pointer = const solutionvec*;
        using reference = const solutionvec&;
        const_iterator() = default;
        const_iterator(const solutionchunks* list, std::size_t i) : list(list), i(i) {}
        reference operator*() const { return (*list)[i]; }
        pointer operator->() const { return &(*list)[i]; }
        const_iterator& operator++() {
            ++i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i;
            return before;
        }
        bool operator==(const const_iterator& o) const { return i == o.i; }

    private:
        const solutionchunks* list = nullptr;
        std::size_t i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

private:
    // Chunk c < growingchunks holds the records from firstchunk·2^(c-1)
    // (0 for c = 0) up to firstchunk·2^c; from there on each holds fullchunk.
    static std::size_t ChunkOf(std::size_t i) {
        if (i >= fullchunk) return growingchunks - 1 + i / fullchunk;
        return i < firstchunk ? 0 : static_cast<std::size_t>(std::bit_width(i) - std::bit_width(firstchunk) + 1);
    }
    static std::size_t OffsetIn(std::size_t i) {
        if (i >= fullchunk) return i % fullchunk;
        return i < firstchunk ? i : i - std::bit_floor(i);
    }
    void AddChunk(std::size_t chunk);

    std::vector<solutionvec*> chunks;
    std::size_t count = 0;
};
