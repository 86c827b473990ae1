#include "stock/edtentrada.h"

Tfedtentrada::Tfedtentrada(QWidget *parent) : Tfentrada(Modo::Consulta, parent) {}

Tfedtentrada::~Tfedtentrada() = default;
