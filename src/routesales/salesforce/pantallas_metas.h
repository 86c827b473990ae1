#pragma once

// The sales force's figures: monthly goals of the sellers with their compliance report, the sales
// and collection budget and the sales history.

void registrar_pantallas_metas();
