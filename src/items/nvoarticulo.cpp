/*
 * Sets up a new-item card on an empty TArticulo, with one row being typed at a time. The
 * constructor and cancele() both end in nueva_fila(), whose append() gets its defaults from the
 * onNewRecord handler.
 */
#include "items/nvoarticulo.h"

#include "shell/dm.h"

#include <QLineEdit>

Tfnvoarticulo::Tfnvoarticulo(QWidget *parent) : FichaArticulo(QStringLiteral("Tfnvoarticulo"), QStringLiteral("Nuevo artículo"), parent)
{
    // Must be installed before nueva_fila() appends the first row, or that row would lack the
    // defaults.
    TArticulo->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("ARTI_DESVAR"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("ARTI_TIPO"), QStringLiteral("A"));
        ds.setValue(QStringLiteral("ARTI_EXIST"), QStringLiteral("B"));
        ds.setValue(QStringLiteral("ARTI_UNIDAD"), QStringLiteral("UNIDAD"));
        ds.setValue(QStringLiteral("ARTI_USUARIO"), fdm ? fdm->usuario_actual : QString());
        ds.setValue(QStringLiteral("TAIV_COD"), 0);
    };
    forma_replica = replica::FormaArticulo::Primera;
    TArticulo->setParam(QStringLiteral("COD"), QString());
    TArticulo->open();
    nueva_fila();
    EdCodigo->setFocus();
    finishCreation();
}

Tfnvoarticulo::~Tfnvoarticulo() = default;

void Tfnvoarticulo::nueva_fila()
{
    TArticulo->append();
    muestre();
}

void Tfnvoarticulo::cancele()
{
    TArticulo->cancel();
    TArticulo->cancelUpdates();
    nueva_fila();
    EdCodigo->setFocus();
}
