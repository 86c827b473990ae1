/*
 * Passes Modo::Consulta to the inherited screen, which does the rest.
 */
#include "sales/consreviprecios.h"

Tfconsreviprecios::Tfconsreviprecios(QWidget *parent) : Tfreviprecios(Modo::Consulta, parent) {}

Tfconsreviprecios::~Tfconsreviprecios() = default;
