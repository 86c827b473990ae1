#include "parties/modnotacliente.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "platform/ui/keybutton.h"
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
        id = tome_texto(fdmter->id_nota_cliente);
        fdmter->notas_cartera = false;
        fdmter->nit_consulta.clear();
    }
    cree_controles();
    TNota = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TNota"), this);
    TNota->setObjectName(QStringLiteral("TNota"));
    TNota->setProviderName(QStringLiteral("TNotas"));
    TNota->setCommandText(QStringLiteral("SELECT * FROM NOTAS_CLIENTES WHERE NOCL_ID =  :ID"));
    TNota->setUpdateTable(QStringLiteral("NOTAS_CLIENTES"));
    TNota->setKeyFields({QStringLiteral("NOCL_ID")});
    bool ok = false;
    const qint64 numero = id.toLongLong(&ok);
    TNota->setParam(QStringLiteral("ID"), ok ? numero : -1);
    hallada_ = ok && TNota->open() && !TNota->isEmpty();
    if (hallada_) {
        const QString nit = TNota->text(QStringLiteral("TERC_NIT"));
        EdNit->setText(nit);
        EdMensaje->setText(TNota->text(QStringLiteral("NOCL_TEXTO")));
        DtFecha->setDate(TNota->value(QStringLiteral("NOCL_FECHA")).toDate());
        DtRecordar->setDate(TNota->value(QStringLiteral("NOCL_ALARMA")).toDate());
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
    const auto fija = [this](const char *nombre) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        return c;
    };
    const auto fecha = [this](const char *nombre) {
        auto *d = new ui::DateBox(this);
        d->setObjectName(QString::fromLatin1(nombre));
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
        return d;
    };
    EdTipo = fija("EdTipo");
    EdNit = fija("EdNit");
    EdNit->setFixedWidth(100);
    EdNombre = fija("EdNombre");
    EdMensaje = new QLineEdit(this);
    EdMensaje->setObjectName(QStringLiteral("EdMensaje"));
    EdMensaje->setMaxLength(256);
    DtRecordar = fecha("DtRecordar");
    DtFecha = fecha("DtFecha");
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
    auto *teclas = new QHBoxLayout;
    BtGrabar = ui::keyButton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = ui::keyButton(QStringLiteral("ESC:Cancelar"), this, "BtCancelar");
    teclas->addStretch();
    teclas->addWidget(BtGrabar);
    teclas->addWidget(BtCancelar);
    capa->addLayout(teclas);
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
    if (!hallada_ || grabada_)
        return false;
    if (TNota->state() == db::ClientDataSet::Browse)
        TNota->edit();
    TNota->setValue(QStringLiteral("NOCL_TEXTO"), EdMensaje->text());
    TNota->setValue(QStringLiteral("NOCL_FECHA"), DtFecha->date());
    TNota->setValue(QStringLiteral("NOCL_ALARMA"), DtRecordar->date());
    if (!TNota->post())
        return false;
    if (TNota->applyUpdates(0) != 0)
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
