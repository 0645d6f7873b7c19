// Checks the constraint model against our solver on problem files: each file
// is loaded as the load command does, counted by the model and solved by the
// Solve command on one thread; where both finish, the counts (and, up to a
// hundred thousand solutions, the solutions themselves) must agree.
//
//   cpcount [--cutoff SECONDS] FILE...      exit status 1 on any mismatch
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/cpmodel/cpmodel.h"
#include "bench/cpmodel/scanrun.h"
#include "core/appstate.h"

int main(int argc, char** argv) {
    double cutoff = 60;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cutoff" && i + 1 < argc) cutoff = std::atof(argv[++i]);
        else files.push_back(a);
    }
    ResetAppState();
    int mismatches = 0;
    for (const std::string& path : files) {
        if (!LoadProblem(path)) {
            std::printf("%s: not loaded\n", path.c_str());
            continue;
        }
        cpinput in;
        std::string refused;
        if (!PrepareForModel(in, refused)) {
            std::printf("%s: refused (%s)\n", path.c_str(), refused.c_str());
            continue;
        }
        const cpcount model = CountSolutions(in, cutoff, INT64_MAX);
        std::vector<std::pair<int64_t, int64_t>> listed;
        if (model.complete && model.solutions <= 100000) listed = ListSolutions(in);
        const oursolve ours = SolveOurs(cutoff, model.solutions <= 100000);
        std::string verdict = "ok";
        if (model.complete && ours.complete) {
            if (model.solutions != ours.solutions) {
                verdict = "MISMATCH";
            } else if (!listed.empty()) {
                std::vector<std::pair<int64_t, int64_t>> found = ours.found;
                std::sort(found.begin(), found.end());
                std::sort(listed.begin(), listed.end());
                if (found != listed) verdict = "MISMATCH (the same count, other solutions)";
            }
        } else {
            verdict = "cut off";
        }
        mismatches += verdict.rfind("MISMATCH", 0) == 0;
        std::printf("%s: ours %lld%s (%.3f s), model %lld%s (%.3f s): %s\n", path.c_str(),
                    static_cast<long long>(ours.solutions), ours.complete ? "" : "+", ours.seconds,
                    static_cast<long long>(model.solutions), model.complete ? "" : "+", model.seconds, verdict.c_str());
    }
    return mismatches ? 1 : 0;
}
