// The Gecode model of a prepared puzzle: one variable per digit of every row,
// the partial products digit by digit through a table of digit products with
// their carries, the product's columns as sums with carries, and the cells'
// rules laid on the digits.
#include <cstdio>
#include <cstdlib>
#include "bench/cpmodel/cpmodel.h"

#include <ctime>
#include <gecode/int.hh>
#include <gecode/minimodel.hh>
#include <gecode/search.hh>

namespace {

using namespace Gecode;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Stops a search once it has used its processor time (looked at every few
// hundred nodes, the clock being dearer than a node).
class cpustop : public Search::Stop {
public:
    explicit cpustop(double seconds) : until_(CpuSeconds() + seconds) {}
    bool stop(const Search::Statistics&, const Search::Options&) override {
        if (++calls_ % 256 != 0) return false;
        return CpuSeconds() > until_;
    }

private:
    double until_;
    unsigned calls_ = 0;
};

// (multiplicand digit, multiplier digit, carry in, product digit, carry out).
const TupleSet& DigitProducts() {
    static const TupleSet table = [] {
        TupleSet t(5);
        for (int a = 0; a <= 9; ++a)
            for (int b = 0; b <= 9; ++b)
                for (int c = 0; c <= 8; ++c) {
                    const int v = a * b + c;
                    t.add(IntArgs{a, b, c, v % 10, v / 10});
                }
        t.finalize();
        return t;
    }();
    return table;
}

class multiplication : public Space {
public:
    explicit multiplication(const cpinput& in) : n_(static_cast<int>(in.multiplicand.size())), m_(static_cast<int>(in.multiplier.size())) {
        IntVarArgs letters;
        for (int i = 0; i < in.letters; ++i) {
            const int d = in.letterdigit[i];
            letters << (d >= 0 ? IntVar(*this, d, d) : IntVar(*this, 0, 9));
        }
        if (in.letters > 1) distinct(*this, letters);

        IntSet hidden = IntSet(0, 9);
        if (in.condition >= 0 && in.condition <= 9) {
            IntArgs open;
            for (int d = 0; d <= 9; ++d)
                if (d != in.condition) open << d;
            hidden = IntSet(open);
        }
        IntVarArgs all;
        auto cell = [&](char c) {
            IntVar x;
            if (c >= '0' && c <= '9') {
                x = IntVar(*this, c - '0', c - '0');
            } else if (c >= 'A' && c < 'A' + in.letters) {
                x = IntVar(*this, 0, 9);
                rel(*this, x, IRT_EQ, letters[c - 'A']);
            } else if (c == '*') {
                x = IntVar(*this, hidden);
            } else {
                x = IntVar(*this, 0, 9);
                fail();  // no other cell can hold a digit
            }
            all << x;
            return x;
        };
        // The digit of a computed row at place j must fit the cell c.
        auto fit = [&](IntVar x, char c) {
            if (c >= '0' && c <= '9') rel(*this, x, IRT_EQ, c - '0');
            else if (c >= 'A' && c < 'A' + in.letters) rel(*this, x, IRT_EQ, letters[c - 'A']);
            else if (c == '*') dom(*this, x, hidden);
            else fail();
        };
        auto isdigit = [](char c) { return c >= '0' && c <= '9'; };

        // The factors, units first; the first cell of each is no 0 unless
        // shown, and with partial rows no hidden multiplier digit is 0 (a
        // zero digit's row is missing and its cell shows 0).
        IntVarArgs a, b;
        for (int j = 0; j < n_; ++j) {
            const char c = in.multiplicand[n_ - 1 - j];
            a << cell(c);
            if (j == n_ - 1 && !isdigit(c)) rel(*this, a[j], IRT_GQ, 1);
        }
        for (int k = 0; k < m_; ++k) {
            const char c = in.multiplier[m_ - 1 - k];
            b << cell(c);
            if (!isdigit(c) && (in.haspartials || k == m_ - 1)) rel(*this, b[k], IRT_GQ, 1);
        }

        // Partial product k: n + 1 digits, units first.
        std::vector<IntVarArgs> q(m_);
        for (int k = 0; k < m_; ++k) {
            IntVar carry(*this, 0, 0);
            for (int j = 0; j < n_; ++j) {
                IntVar digit(*this, 0, 9), next(*this, 0, 8);
                extensional(*this, IntVarArgs{a[j], b[k], carry, digit, next}, DigitProducts());
                q[k] << digit;
                all << digit;
                carry = next;
            }
            q[k] << carry;
            all << carry;
            if (!in.haspartials) continue;
            const std::string& row = in.partials[k];
            const int length = static_cast<int>(row.size());
            if (length > n_ + 1) fail();
            for (int j = 0; j <= n_; ++j) {
                if (j < length) fit(q[k][j], row[length - 1 - j]);
                else rel(*this, q[k][j], IRT_EQ, 0);
            }
            if (length > 1 && length <= n_ + 1) rel(*this, q[k][length - 1], IRT_GQ, 1);
        }

        // The product's columns: the partial products' digits and the carry
        // from below make the column's digit and the carry up.
        const int columns = n_ + m_;
        IntVarArgs p;
        IntVar carry(*this, 0, 0);
        for (int j = 0; j < columns; ++j) {
            IntVarArgs terms;
            IntArgs weights;
            for (int k = 0; k < m_; ++k) {
                if (j - k >= 0 && j - k <= n_) terms << q[k][j - k], weights << 1;
            }
            IntVar digit(*this, 0, 9), next(*this, 0, 20);
            terms << carry << digit << next;
            weights << 1 << -1 << -10;
            linear(*this, weights, terms, IRT_EQ, 0);
            p << digit;
            all << digit;
            carry = next;
        }
        rel(*this, carry, IRT_EQ, 0);
        const int length = static_cast<int>(in.product.size());
        if (length > columns) fail();
        for (int j = 0; j < columns; ++j) {
            if (j < length) fit(p[j], in.product[length - 1 - j]);
            else rel(*this, p[j], IRT_EQ, 0);
        }
        if (length > 1 && length <= columns) rel(*this, p[length - 1], IRT_GQ, 1);

        // Branch on the factors' digits column by column from the units,
        // the smallest domain first; the rest follows from them.
        IntVarArgs order;
        for (int j = 0; j < std::max(n_, m_); ++j) {
            if (j < m_) order << b[j];
            if (j < n_) order << a[j];
        }
        factors_ = IntVarArray(*this, a + b);
        all_ = IntVarArray(*this, all);
        branch(*this, order, INT_VAR_SIZE_MIN(), INT_VAL_MIN());
        branch(*this, all_, INT_VAR_NONE(), INT_VAL_MIN());
    }

    multiplication(multiplication& s) : Space(s), n_(s.n_), m_(s.m_) {
        factors_.update(*this, s.factors_);
        all_.update(*this, s.all_);
    }
    Space* copy() override { return new multiplication(*this); }

    std::pair<int64_t, int64_t> Factors() const {
        int64_t a = 0, b = 0;
        for (int j = n_ - 1; j >= 0; --j) a = a * 10 + factors_[j].val();
        for (int k = m_ - 1; k >= 0; --k) b = b * 10 + factors_[n_ + k].val();
        return {a, b};
    }

private:
    int n_, m_;
    IntVarArray factors_;  // the multiplicand's digits then the multiplier's, units first
    IntVarArray all_;
};

}  // namespace

cpinput ModelInput(const puzzledata& pz) {
    cpinput in;
    auto text = [](const puzzlerow& row) { return std::string(row.cells, static_cast<std::size_t>(std::max(0, row.length))); };
    in.multiplicand = text(pz.rows[multiplicandrow]);
    in.multiplier = text(pz.rows[multiplierrow]);
    in.product = text(pz.rows[productrow]);
    in.haspartials = pz.haspartials;
    if (pz.haspartials) {
        for (int k = 0; k < pz.rows[multiplierrow].length; ++k) in.partials.push_back(text(pz.partial(k)));
    }
    in.condition = pz.conditiondigit >= 0 && pz.conditiondigit <= 9 ? pz.conditiondigit : -1;
    in.letters = pz.maskcount;
    for (int i = 0; i < maxmasks; ++i) in.letterdigit[i] = pz.letterdigit[i];
    return in;
}

cpcount CountSolutions(const cpinput& in, double seconds, int64_t most) {
    cpcount result;
    const double start = CpuSeconds();
    auto* root = new multiplication(in);
    if (root->status() == SS_FAILED) {
        delete root;
        result.complete = true;
        result.seconds = CpuSeconds() - start;
        return result;
    }
    cpustop stop(seconds);
    Search::Options options;
    options.threads = 1;
    options.stop = &stop;
    {
        DFS<multiplication> search(root, options);
        delete root;
        while (multiplication* s = search.next()) {
            delete s;
            if (++result.solutions >= most) break;
        }
        result.complete = !search.stopped() && result.solutions < most;
        // KELV_CP_NODES=1: the model's search statistics, to weigh its
        // propagation against our engines' node counts.
        if (std::getenv("KELV_CP_NODES")) std::fprintf(stderr, "model nodes %lu fails %lu propagations %lu\n", static_cast<unsigned long>(search.statistics().node), static_cast<unsigned long>(search.statistics().fail), static_cast<unsigned long>(search.statistics().propagate));
    }
    result.seconds = CpuSeconds() - start;
    return result;
}

std::vector<std::pair<int64_t, int64_t>> ListSolutions(const cpinput& in) {
    std::vector<std::pair<int64_t, int64_t>> found;
    auto* root = new multiplication(in);
    if (root->status() != SS_FAILED) {
        Search::Options options;
        options.threads = 1;
        DFS<multiplication> search(root, options);
        while (multiplication* s = search.next()) {
            found.push_back(s->Factors());
            delete s;
        }
    }
    delete root;
    return found;
}
