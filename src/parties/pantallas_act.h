#pragma once

// The screens of a customer's lent assets and of its place on the map in the screen registry:
// Tfcliactivoe, Tfcliactivor, Tfcliactivoimg and Tfubicacli.

void registrar_pantallas_act();
