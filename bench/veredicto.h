#pragma once
// The verdict of every figure a benchmark measures, printed the same way by all of them, and the exit
// status of the run.
//
// Each figure prints the project's median, its raw reference measured in the same run by turns (the
// cheapest plain statement that returns or writes the same rows), their ratio, the target and the
// verdict. A run whose figures count (the large company: no VELQUOR_BENCH_PEQUENA, which the build's
// smoke run sets to check only that every benchmark runs to its end on small data) ends with a
// status other than 0 when a verdict failed.

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace veredicto {

struct Cifra {
    std::string que, referencia;
    double propio = 0, ref = 0;   // milliseconds
    double meta = 0;              // the ratio allowed, or (absoluta) the milliseconds allowed
    bool absoluta = false;
    bool cumple = true;
    std::string unidad = "ms";    // what both medians are measured in (a time, unless a figure says otherwise)
};

inline std::vector<Cifra> &cifras()
{
    static std::vector<Cifra> c;
    return c;
}

// Whether a failed verdict fails the run: not on the small data of the smoke run, unless the
// benchmark says otherwise (cuenta).
inline bool &cuentaRef()
{
    static bool cuenta = qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") == 0;
    return cuenta;
}
inline void cuenta(bool si) { cuentaRef() = si; }
inline bool cuenta() { return cuentaRef(); }

inline void imprima(const Cifra &c)
{
    const double razon = c.ref > 0 ? c.propio / c.ref : 0.0;
    if (c.absoluta)
        std::printf("  %s\n    project %.2f %s | reference %s %.2f %s | ratio %.2f | target <= %.1f %s | %s\n", c.que.c_str(),
                    c.propio, c.unidad.c_str(), c.referencia.empty() ? "(none)" : c.referencia.c_str(), c.ref,
                    c.unidad.c_str(), razon, c.meta, c.unidad.c_str(), c.cumple ? "met" : "FAILED");
    else
        std::printf("  %s\n    project %.2f %s | reference %s %.2f %s | ratio %.2f | target <= %.2f | %s\n", c.que.c_str(),
                    c.propio, c.unidad.c_str(), c.referencia.c_str(), c.ref, c.unidad.c_str(), razon, c.meta,
                    c.cumple ? "met" : "FAILED");
    std::fflush(stdout);
}

// A figure against its reference: met when the project's median is at most `meta` times the
// reference's. Both medians in milliseconds. Answers the verdict.
inline bool razon(const std::string &que, double propio, const std::string &referencia, double ref, double meta)
{
    Cifra c{que, referencia, propio, ref, meta, false, ref > 0 && propio <= meta * ref};
    cifras().push_back(c);
    imprima(c);
    return c.cumple;
}

// The same for a figure measured in something other than milliseconds (`unidad`: "MB", "us", ...).
inline bool razon(const std::string &que, double propio, const std::string &referencia, double ref, double meta,
                  const std::string &unidad)
{
    Cifra c{que, referencia, propio, ref, meta, false, ref > 0 && propio <= meta * ref, unidad};
    cifras().push_back(c);
    imprima(c);
    return c.cumple;
}

// A figure against a time: met when the project's median is at most `meta` milliseconds (or the
// `unidad` all three are given in); the reference (if any) is printed beside it with the ratio.
inline bool tiempo(const std::string &que, double propio, double meta, const std::string &referencia = {}, double ref = 0,
                   const std::string &unidad = "ms")
{
    Cifra c{que, referencia, propio, ref, meta, true, propio <= meta, unidad};
    cifras().push_back(c);
    imprima(c);
    return c.cumple;
}

// The run's exit status: 1 when a verdict failed and the run counts, otherwise 0. Prints how many
// verdicts failed.
inline int estado()
{
    int fallas = 0;
    for (const Cifra &c : cifras())
        fallas += c.cumple ? 0 : 1;
    if (!cifras().empty())
        std::printf("%d of %d verdicts failed%s\n", fallas, int(cifras().size()),
                    fallas && !cuenta() ? " (small data: the run only checks that the benchmark runs to its end)" : "");
    std::fflush(stdout);
    return fallas > 0 && cuenta() ? 1 : 0;
}

}  // namespace veredicto
