// The solution list's storage: records appended in chunks that never move.
// The first chunks are small, so that a solve with a few solutions touches a
// few pages; they double up to 2 MB, and every later chunk is 2 MB, asked
// for as a huge page where the system allows it. A solve with tens of
// millions of solutions spends much of its time on the page faults of the
// memory its records take; 2 MB pages take 512 times fewer. For the same
// reason a record is packed into one 64-bit word where it fits: the
// multiplicand times 10^(the multiplier's length) plus the multiplier, which
// fits whenever the two rows have at most 19 cells together.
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
    static constexpr std::size_t firstchunk = 512;            // words in the first chunk
    static constexpr std::size_t fullchunk = 262144;          // words in a 2 MB chunk
    static constexpr int growingchunks = 10;                  // chunks before the first full one

    solutionchunks() = default;
    solutionchunks(const solutionchunks&) = delete;
    solutionchunks& operator=(const solutionchunks&) = delete;
    solutionchunks(solutionchunks&& o) noexcept { TakeFrom(o); }
    solutionchunks& operator=(solutionchunks&& o) noexcept {
        if (this != &o) {
            clear();
            TakeFrom(o);
        }
        return *this;
    }
    ~solutionchunks() { clear(); }

    // Packs the records of an empty list into one word each, for multipliers
    // below `multiplierspan` (10^the multiplier's length). A record that
    // does not fit the packing later unpacks the whole list.
    void Pack(uint64_t multiplierspan) {
        if (count != 0 || multiplierspan == 0) return;
        span = multiplierspan;
        mostpacked = (UINT64_MAX - (span - 1)) / span;
    }
    bool Packed() const { return span != 0; }
    std::size_t BytesPerRecord() const { return Packed() ? 8 : 16; }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    solutionvec operator[](std::size_t i) const {
        if (Packed()) {
            const uint64_t word = *Word(i);
            return {static_cast<int64_t>(word / span), static_cast<int64_t>(word % span)};
        }
        const uint64_t* words = Word(2 * i);
        return {static_cast<int64_t>(words[0]), static_cast<int64_t>(words[1])};
    }
    solutionvec back() const { return (*this)[count - 1]; }

    // Appends a record; raises std::bad_alloc when no chunk can be had.
    void push_back(const solutionvec& record) {
        if (Packed()) {
            const auto multiplicand = static_cast<uint64_t>(record.multiplicand);
            const auto multiplier = static_cast<uint64_t>(record.multiplier);
            if (multiplicand <= mostpacked && multiplier < span) {  // negatives turn huge
                if (next == chunkend) NextChunk();
                *next++ = multiplicand * span + multiplier;
                ++count;
                return;
            }
            Unpack();
        }
        if (next == chunkend) NextChunk();  // chunks hold an even number of words
        *next++ = static_cast<uint64_t>(record.multiplicand);
        *next++ = static_cast<uint64_t>(record.multiplier);
        ++count;
    }
    // Empties the list, hands its memory back and unpacks it.
    void clear();
    // The bytes its chunks and spares take.
    std::size_t BytesHeld() const;
    // Keeps the first `n` records and hands back the chunks past them (and
    // the spares); the packing stays.
    void Truncate(std::size_t n);

    // A full chunk whose pages are already faulted in, made on any thread
    // (nullptr when no memory can be had). Faulting in fresh memory is
    // most of what recording tens of millions of records costs; other
    // threads can take that off the thread that records.
    static uint64_t* PrepareFullChunk();
    // Hands the list a prepared chunk, taken before fresh memory for the
    // next full chunks it needs.
    void AddSpare(uint64_t* chunk);
    // The full chunks the list still lacks to hold `more` records past its
    // own, its spares counted.
    std::size_t FullChunksWanted(std::size_t more) const;
    // Frees the spares left over.
    void ReleaseSpares();

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = solutionvec;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = solutionvec;
        const_iterator() = default;
        const_iterator(const solutionchunks* list, std::size_t i) : list(list), i(i) {}
        reference operator*() const { return (*list)[i]; }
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
    // Chunk c < growingchunks holds the words from firstchunk·2^(c-1)
    // (0 for c = 0) up to firstchunk·2^c; from there on each holds
    // fullchunk. Every boundary is even, so no record straddles one.
    static std::size_t ChunkOf(std::size_t w) {
        if (w >= fullchunk) return growingchunks - 1 + w / fullchunk;
        return w < firstchunk ? 0 : static_cast<std::size_t>(std::bit_width(w) - std::bit_width(firstchunk) + 1);
    }
    static std::size_t OffsetIn(std::size_t w) {
        if (w >= fullchunk) return w % fullchunk;
        return w < firstchunk ? w : w - std::bit_floor(w);
    }
    const uint64_t* Word(std::size_t w) const { return chunks[ChunkOf(w)] + OffsetIn(w); }
    // Adds the next chunk and starts writing at its first word.
    void NextChunk();
    void Unpack();
    void TakeFrom(solutionchunks& o) {
        chunks = std::move(o.chunks);
        count = o.count;
        span = o.span;
        mostpacked = o.mostpacked;
        next = o.next;
        chunkend = o.chunkend;
        spares = std::move(o.spares);
        o.spares.clear();
        o.chunks.clear();
        o.count = 0;
        o.span = 0;
        o.next = o.chunkend = nullptr;
    }

    std::vector<uint64_t*> chunks;
    std::vector<uint64_t*> spares;  // prepared full chunks not yet taken
    std::size_t count = 0;
    uint64_t span = 0;        // 10^the multiplier's length for a packed list, else 0
    uint64_t mostpacked = 0;  // the greatest multiplicand that packs with any multiplier
    uint64_t* next = nullptr;      // where the next record goes in the last chunk
    uint64_t* chunkend = nullptr;  // and the end of that chunk
};
