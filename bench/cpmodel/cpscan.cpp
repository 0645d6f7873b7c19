// The speed scan against the constraint model: generated puzzles of every
// kind (tests/support/puzzlemix.h), each solved by our Solve command on one
// thread and counted by the Gecode model, both within a processor-time
// cutoff. One line per puzzle, then the worst 20 by the ratio of our time to
// the model's and a summary per kind. Shards run in parallel with --from and
// --count; --summarise reads the lines of finished shards back (clipped to a
// --cutoff and --cap given before it).
//
//   cpscan --from 0 --count 1250 --cutoff 10 > shard0.txt
//   cpscan --summarise shard0.txt shard1.txt ...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/cpmodel/cpmodel.h"
#include "bench/cpmodel/scanrun.h"
#include "core/appstate.h"
#include "support/puzzlemix.h"

namespace {

struct options {
    uint64_t from = 0;
    int count = 100;
    double cutoff = 10;
    int64_t cap = 1'000'000;  // puzzles with more solutions are skipped
    int mostcells = 18;
    bool onekind = false;
    puzzlemix::kind kind = puzzlemix::kind::sparse;
    std::string write;  // directory for the puzzles as problem files
    bool modelonly = false;  // count with the model only (for a puzzle our solve does not stop on)
    std::vector<std::string> summarise;
    bool clip = false;  // --cutoff or --cap given with --summarise
};

// One puzzle's line, as printed and as read back.
struct result {
    uint64_t seed = 0;
    std::string kind, shape;
    int64_t solutions = 0;
    double ours = 0, model = 0;
    bool ourscut = false, modelcut = false;
    std::string flag;     // ok, MISMATCH, skipped, refused
    std::string problem;  // the lines joined by "/"
};

// Times below a millisecond are not told apart: the ratio of two tiny
// times is noise.
double Ratio(const result& r) { return std::max(r.ours, 0.001) / std::max(r.model, 0.001); }

std::string Seconds(double s, bool cut) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%.4f", cut ? ">" : "", s);
    return text;
}

void Print(const result& r) {
    std::printf("%llu\t%s\t%s\t%lld\t%s\t%s\t%.3f\t%s\t%s\n", static_cast<unsigned long long>(r.seed), r.kind.c_str(),
                r.shape.c_str(), static_cast<long long>(r.solutions), Seconds(r.ours, r.ourscut).c_str(),
                Seconds(r.model, r.modelcut).c_str(), Ratio(r), r.flag.c_str(), r.problem.c_str());
    std::fflush(stdout);
}

bool Parse(const std::string& line, result& r) {
    std::vector<std::string> f;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
    if (f.size() < 9 || f[0].empty() || !std::isdigit(static_cast<unsigned char>(f[0][0]))) return false;
    r.seed = std::stoull(f[0]);
    r.kind = f[1];
    r.shape = f[2];
    r.solutions = std::stoll(f[3]);
    auto time = [](const std::string& t, bool& cut) {
        cut = !t.empty() && t[0] == '>';
        return std::atof(t.c_str() + (cut ? 1 : 0));
    };
    r.ours = time(f[4], r.ourscut);
    r.model = time(f[5], r.modelcut);
    r.flag = f[7];
    r.problem = f[8];
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void Summarise(const std::vector<result>& all) {
    std::vector<result> timed;
    int skipped = 0, refused = 0, mismatches = 0;
    for (const result& r : all) {
        if (r.flag == "skipped") ++skipped;
        else if (r.flag.rfind("refused", 0) == 0 || r.flag == "model-only") ++refused;
        else timed.push_back(r);
        if (r.flag.rfind("MISMATCH", 0) == 0) ++mismatches;
    }
    std::printf("\n# %zu puzzles: %zu timed, %d skipped (over the solution cap), %d refused or not solved, %d count mismatches\n",
                all.size(), timed.size(), skipped, refused, mismatches);
    int overmodel = 0, overtwo = 0;
    for (const result& r : timed) {
        if (r.model > 0.01 && r.ours > r.model) ++overmodel;
        if (r.model < 0.1 && r.ours > 2) ++overtwo;
    }
    std::printf("# above 1x the model where it takes over 10 ms: %d; above 2 s where it takes under 0.1 s: %d\n",
                overmodel, overtwo);

    std::vector<result> worst = timed;
    std::sort(worst.begin(), worst.end(), [](const result& a, const result& b) { return Ratio(a) > Ratio(b); });
    std::printf("\n# every puzzle above those bars, by ratio\n");
    for (const result& r : worst) {
        if ((r.model > 0.01 && r.ours > r.model) || (r.model < 0.1 && r.ours > 2)) Print(r);
    }
    if (worst.size() > 20) worst.resize(20);
    std::printf("\n# worst 20 by ratio (ours / model, CPU seconds, one thread; > marks a cutoff)\n");
    std::printf("# seed\tkind\tshape\tsolutions\tours\tmodel\tratio\tflag\tproblem\n");
    for (const result& r : worst) Print(r);

    std::map<std::string, std::vector<result>> bykind;
    for (const result& r : timed) bykind[r.kind].push_back(r);
    std::printf("\n# per kind: puzzles, median solutions, median ours, median model, median ratio, 90%% ratio, "
                "worst ratio, ours slower than the model, ours cut off, model cut off\n");
    std::printf("%-15s %6s %10s %9s %9s %8s %8s %9s %6s %5s %5s\n", "kind", "count", "solutions", "ours", "model",
                "ratio", "90%", "worst", "slower", "cut", "mcut");
    for (const auto& [kind, rs] : bykind) {
        std::vector<double> ours, model, ratio, solutions;
        int slower = 0, cut = 0, mcut = 0;
        for (const result& r : rs) {
            ours.push_back(r.ours);
            model.push_back(r.model);
            ratio.push_back(Ratio(r));
            solutions.push_back(static_cast<double>(r.solutions));
            slower += r.ours > r.model;
            cut += r.ourscut;
            mcut += r.modelcut;
        }
        std::printf("%-15s %6zu %10.0f %9.4f %9.4f %8.3f %8.3f %9.1f %6d %5d %5d\n", kind.c_str(), rs.size(),
                    Median(solutions), Median(ours), Median(model), Median(ratio), Quantile(ratio, 0.9),
                    *std::max_element(ratio.begin(), ratio.end()), slower, cut, mcut);
    }
}

// A line measured with a longer cutoff or a higher cap, as the given ones
// would have measured it: times past the cutoff are cut there, and a puzzle
// whose model would have counted `cap` solutions within the cutoff (at the
// rate it counted them) is skipped.
result Clipped(result r, double cutoff, int64_t cap) {
    if (r.flag == "skipped" || r.flag.rfind("refused", 0) == 0) return r;
    if (r.solutions >= cap && r.model * static_cast<double>(cap) / static_cast<double>(r.solutions) <= cutoff) {
        r.flag = "skipped";
        r.model = r.model * static_cast<double>(cap) / static_cast<double>(r.solutions);
        r.modelcut = false;
        r.ours = 0;
        r.ourscut = false;
        return r;
    }
    if (r.model > cutoff) r.model = cutoff, r.modelcut = true;
    if (r.ours > cutoff) r.ours = cutoff, r.ourscut = true;
    return r;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "/") + line;
    return text;
}

void WriteProblemFile(const std::string& directory, const result& r, const puzzlemix::puzzle& p) {
    const std::string path = directory + "/" + r.kind + "_s" + std::to_string(r.seed) + ".txt";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        for (const std::string& line : p.lines) std::fprintf(file, "%s\r\n", line.c_str());
        if (!p.condition.empty()) std::fprintf(file, "<!--JOUKEN!=%s\r\n", p.condition.c_str());
        std::fclose(file);
    }
}

result Scan(uint64_t seed, const options& o) {
    puzzlemix::limits limits;
    limits.mostcells = o.mostcells;
    const puzzlemix::puzzle p = o.onekind ? puzzlemix::GenerateKind(o.kind, seed, limits) : puzzlemix::Generate(seed, limits);
    result r;
    r.seed = seed;
    r.kind = puzzlemix::KindName(p.k);
    r.shape = std::to_string(p.lines[0].size()) + "x" + std::to_string(p.lines[1].size()) +
              (p.lines.size() == 3 ? "/3" : "");
    r.problem = Joined(p.lines) + (p.condition.empty() ? "" : " (* != " + p.condition + ")");
    if (!o.write.empty()) WriteProblemFile(o.write, r, p);

    TypeProblem(p.lines, p.condition);
    cpinput in;
    std::string refused;
    if (!PrepareForModel(in, refused)) {
        r.flag = "refused:" + refused;
        return r;
    }
    const cpcount model = CountSolutions(in, o.cutoff, o.cap);
    r.model = model.seconds;
    r.modelcut = !model.complete && model.solutions < o.cap;
    if (o.modelonly) {
        r.solutions = model.solutions;
        r.flag = "model-only";
        return r;
    }
    if (model.solutions >= o.cap) {
        r.solutions = model.solutions;
        r.flag = "skipped";
        return r;
    }
    const oursolve ours = SolveOurs(o.cutoff);
    r.ours = ours.seconds;
    r.ourscut = !ours.complete;
    r.solutions = ours.complete ? ours.solutions : model.solutions;
    r.flag = "ok";
    if (ours.complete && model.complete && ours.solutions != model.solutions) {
        r.flag = "MISMATCH:ours=" + std::to_string(ours.solutions) + ",model=" + std::to_string(model.solutions);
    }
    return r;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: cpscan [--from SEED] [--count N] [--cutoff SECONDS] [--cap SOLUTIONS] [--kind KIND]\n"
                 "              [--mostcells N] [--write DIR] [--model-only]\n"
                 "       cpscan [--cutoff SECONDS] [--cap SOLUTIONS] --summarise FILE...\n"
                 "(with --summarise, a cutoff or cap clips lines measured with larger ones)\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--model-only") {
            o.modelonly = true;
        } else if (a == "--summarise") {
            while (i + 1 < argc) o.summarise.push_back(argv[++i]);
            if (o.summarise.empty()) return Usage();
        } else if ((a == "--from" || a == "--count" || a == "--cutoff" || a == "--cap" || a == "--kind" ||
                    a == "--mostcells" || a == "--write") && (v = next())) {
            if (a == "--from") o.from = std::strtoull(v, nullptr, 10);
            if (a == "--count") o.count = std::atoi(v);
            if (a == "--cutoff") o.cutoff = std::atof(v), o.clip = true;
            if (a == "--cap") o.cap = std::atoll(v), o.clip = true;
            if (a == "--mostcells") o.mostcells = std::atoi(v);
            if (a == "--write") o.write = v;
            if (a == "--kind" && !(o.onekind = puzzlemix::KindFromName(v, o.kind))) return Usage();
        } else {
            return Usage();
        }
    }

    std::vector<result> all;
    if (!o.summarise.empty()) {
        // A shard's own summary repeats some of its lines: each seed once.
        std::set<uint64_t> seen;
        for (const std::string& path : o.summarise) {
            std::ifstream file(path);
            for (std::string line; std::getline(file, line);) {
                result r;
                if (Parse(line, r) && seen.insert(r.seed).second) all.push_back(o.clip ? Clipped(r, o.cutoff, o.cap) : r);
            }
        }
        Summarise(all);
        return 0;
    }

    ResetAppState();
    std::printf("# seed\tkind\tshape\tsolutions\tours\tmodel\tratio\tflag\tproblem\n");
    for (int i = 0; i < o.count; ++i) {
        all.push_back(Scan(o.from + static_cast<uint64_t>(i), o));
        Print(all.back());
    }
    Summarise(all);
    return 0;
}
