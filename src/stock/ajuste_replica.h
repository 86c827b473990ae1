#pragma once

// The copy of an adjustment into the stock company (letter "J", its annulment "j"): an adjustment in
// effect is written there as an adjustment (AJUSTES / AJUSTES_DETALLE), where it takes effect on that
// company's stock; counts are never copied. docs/replicacion.md "Adjustments".

namespace ajustes {

// Registers the adjustment as a kind TReplicador copies as itself (called once at start-up with the
// area's screens).
void registre_replica_ajuste();

}  // namespace ajustes
