#pragma once

#include <QString>

// The installation folder: the settings value "Directorio" of Software/Tovrin/VelquorERP2016, else
// of VelquorERP2015. When neither holds it the message names the key and the answer is empty
// (with `avisar` false, quietly: the error log asks it while an error is being reported).
QString Diraplicacion(bool avisar = true);

// The database location: `ubicacion_bd` when given, else the text of conexion.cfg in the
// installation folder without its line end. A missing file shows
// "No se encontró el archivo de conexión con la base de datos." and gives an empty text.
QString ubicaciondb(const QString &ubicacion_bd);
