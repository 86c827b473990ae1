// The screens as a clerk sees them on a small laptop (1366 × 768 pixels).

#include "support/portatil.h"

int main(int argc, char **argv) { return ejecute_en_portatil(argc, argv, "mantenimiento"); }
