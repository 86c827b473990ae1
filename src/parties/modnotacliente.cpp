/*
 * Opens one customer note by the id left in the data module, shows it and writes back its message
 * and two dates. The constructor does all the reading and leaves the result in hallada_, which
 * decides what follows: activar either sets the focus or reports the missing note and closes, and
 * grabe refuses to work without a note. A successful save sets grabada_ and closes the screen,
 * while a failed one leaves it open for another try.
 */
#include "parties/modnotacliente.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/notascliente.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

Tfmodnotacliente::Tfmodnotacliente(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfmodnotacliente"));
    setWindowTitle(QStringLiteral("Notas de clientes"));
    QString id;
    if (fdmter) {
        // The id is taken from the data module at once, so it does not stay there for a later
        // opening of the screen.
        id = tome_texto(fdmter->id_nota_cliente);
        fdmter->notas_cartera = false;
        fdmter->nit_consulta.clear();
    }
    cree_controles();
    TNota = notas_cliente::conjunto_nota(this);
    bool ok = false;
    // A text that is not a whole number, such as "" or "12a", leaves ok false: the parameter
    // becomes -1 and the && below stops before the set is opened.
    const qint64 numero = id.toLongLong(&ok);
    TNota->setParam(QStringLiteral("ID"), ok ? numero : -1);
    hallada_ = ok && TNota->open() && !TNota->isEmpty();
    if (hallada_) {
        const QString nit = TNota->text(QStringLiteral("TERC_NIT"));
        EdNit->setText(nit);
        EdMensaje->setText(TNota->text(QStringLiteral("NOCL_TEXTO")));
        DtFecha->setDate(TNota->value(QStringLiteral("NOCL_FECHA")).toDate());
        DtRecordar->setDate(TNota->value(QStringLiteral("NOCL_ALARMA")).toDate());
        // Both names are for display only. If a lookup fails, the error is reported, the box
        // concerned stays empty and the note can still be changed.
        try {
            EdTipo->setText(fdm->Velquor
                                .selectValue(QStringLiteral("select TINO_NOM from TIPO_NOTA_CLIENTE where TINO_COD = ?"),
                                             {TNota->value(QStringLiteral("TINO_COD"))})
                                .toString());
            if (fdmter)
                EdNombre->setText(fdmter->nombre_cliente(nit));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // The row goes into edit state here, so grabe can write the boxes to it without preparing
        // it first.
        TNota->edit();
    }
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    siga_activacion(this, [this] { activar(); });
    setFixedSize(394, 276);
    finishCreation();
}

Tfmodnotacliente::~Tfmodnotacliente() = default;

void Tfmodnotacliente::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 8, 8, 8);
    auto *rejilla = new QGridLayout;
    rejilla->setVerticalSpacing(4);
    EdTipo = notas_cliente::caja_fija(this, "EdTipo");
    EdNit = notas_cliente::caja_fija(this, "EdNit");
    EdNit->setFixedWidth(100);
    EdNombre = notas_cliente::caja_fija(this, "EdNombre");
    EdMensaje = notas_cliente::caja_mensaje(this);
    DtRecordar = notas_cliente::caja_fecha(this, "DtRecordar");
    DtFecha = notas_cliente::caja_fecha(this, "DtFecha");
    // The row counter moves on with the second widget of each pair, so a label and its box share a
    // row: type 0, customer 1, then message, reminder and date at 2, 3 and 4 through the lambda,
    // which holds the counter by reference.
    int fila = 0;
    rejilla->addWidget(new QLabel(QStringLiteral("Tipo de Nota:"), this), fila, 0);
    rejilla->addWidget(EdTipo, fila++, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Cliente:"), this), fila, 0);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(EdNit);
    cliente->addWidget(EdNombre, 1);
    rejilla->addLayout(cliente, fila++, 1);
    const auto agregue = [&](const QString &texto, QWidget *caja) {
        auto *lb = new QLabel(texto, this);
        lb->setBuddy(caja);
        rejilla->addWidget(lb, fila, 0);
        rejilla->addWidget(caja, fila++, 1);
    };
    agregue(QStringLiteral("Mensaje:"), EdMensaje);
    agregue(QStringLiteral("Recordar:"), DtRecordar);
    agregue(QStringLiteral("Fecha:"), DtFecha);
    capa->addLayout(rejilla);
    capa->addStretch();
    capa->addLayout(notas_cliente::teclas(this, BtGrabar, BtCancelar));
}

void Tfmodnotacliente::activar()
{
    if (!hallada_) {
        terceros_comun::avise_y_cierre(this, avisado_, QStringLiteral("No se encontró la nota de cliente."));
        return;
    }
    EdMensaje->setFocus();
}

bool Tfmodnotacliente::grabe()
{
    // A second F2 while the screen is closing stops here, so the note is not written twice.
    if (!hallada_ || grabada_)
        return false;
    // The note's date goes before the reminder, the reverse of their order on the screen. Both are
    // plain dates, so swapping them would compile and store each in the other's place.
    if (!notas_cliente::escriba(TNota, EdMensaje->text(), DtFecha->date(), DtRecordar->date()))
        return false;   // said by the error handler; the changes stay to be corrected
    grabada_ = true;
    leave();
    return true;
}

bool Tfmodnotacliente::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}
