#pragma once

// The catalogues that classify customers in the screen registry: districts and zones, portfolio
// groups, sales channels, sectors and the relation types of contacts.

void registrar_pantallas_cls();
