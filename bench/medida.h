#pragma once
// What every benchmark measures with: the median of its samples and the time of one run of a step.

#include "veredicto.h"

#include "platform/db/database.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

namespace medida {

// The median of the samples (the mean of the two middle ones for an even count); 0 without samples.
inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds one call of `f` takes.
template <typename F>
double cronometre(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The project's step and its raw reference measured by turns, once each per iteration of a Google
// Benchmark `state` (the project first in odd iterations, the reference first in even ones, so
// neither always runs on what the other left warm). Each sample goes to its list; the iteration's
// time is the project's; the counters carry both medians in milliseconds.
template <typename State, typename Propio, typename Referencia>
void por_turnos(State &state, Propio &&propio, Referencia &&referencia, std::vector<double> &propios,
                std::vector<double> &referencias)
{
    int i = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        if (++i % 2) {
            p = cronometre(propio);
            r = cronometre(referencia);
        } else {
            r = cronometre(referencia);
            p = cronometre(propio);
        }
        state.SetIterationTime(p);
        propios.push_back(p);
        referencias.push_back(r);
    }
    state.counters["project ms"] = mediana(propios) * 1e3;
    state.counters["reference ms"] = mediana(referencias) * 1e3;
}

// One turn of several steps measured against each other: turn `vuelta` starts with step `vuelta`
// modulo their count and goes round (A B C, B C A, C A B, ...), so that each step runs first, and after
// each other one, equally often. Each step returns the seconds of its measured part (it may undo its
// work afterwards, outside them); the seconds come back in the steps' own order.
inline std::vector<double> turno(int vuelta, const std::vector<std::function<double()>> &pasos)
{
    const size_t n = pasos.size();
    std::vector<double> t(n, 0.0);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (size_t(vuelta) + k) % n;
        t[i] = pasos[i]();
    }
    return t;
}

// The mean milliseconds of one run of a prepared select over all its rows, `llamadas` calls in one
// transaction on `conn`.
inline double media_consulta(db::Connection &conn, const QString &sql, const QVariantList &params, int llamadas)
{
    db::Transaction tr(conn);
    db::Statement s(tr, sql);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < llamadas; ++i) {
        s.bindAll(params);
        s.execute();
        while (s.fetch()) {
        }
    }
    const auto t1 = std::chrono::steady_clock::now();
    tr.commit();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / llamadas;
}

// One line of a summary: what was measured and its median, the raw reference and its median (both in
// ms), their ratio, and the verdict of the median against the time `meta` (veredicto.h, which every
// benchmark prints its figures through). The widths and decimals of the older tables are no longer used.
inline void linea(const char *que, int /*ancho_que*/, double propio, const char *ref, int /*ancho_ref*/, double referencia,
                  double meta, int /*decimales*/ = 2)
{
    veredicto::tiempo(que, propio, meta, ref, referencia);
}

} // namespace medida
