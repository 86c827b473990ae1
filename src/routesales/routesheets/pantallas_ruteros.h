#pragma once

// The route sheet screens: the kind's definition and its editor and invoice picker.
void registrar_pantallas_ruteros();
