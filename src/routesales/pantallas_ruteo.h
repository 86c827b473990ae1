#pragma once

// The route sales area's screens in the screen registry: the fleet (vehicles and their catalogues,
// drivers, delivery routes) and the sales force (sellers and collectors, their commission ranges,
// goals, budgets, groups, zones and salaries). None has a menu entry: the customer screens, the
// sellers master and the route sheets open them by class name.

void registrar_pantallas_ruteo();
