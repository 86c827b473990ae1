/*
 * Gives the fleet's forms their bound date boxes and lists, and builds their two-column catalogue
 * screens. Each link made here pairs a column with one function that reads the control and one
 * that fills it, turning the control's empty state into a null value and back. The functions hold
 * plain pointers to the controls, so a control must outlive its link. CatalogoFlota creates its
 * dataset first, because the grid and the saving rules set up after it work on that dataset.
 */
#include "routesales/fleet/flota_comun.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace flota {

bool acceso_flota() { return !fdm || fdm->valide_acceso(kFacturacion, kOpcionFlota); }

bool acceso_transporte() { return !fdm || fdm->valide_acceso(kTransporte, 0); }

ui::DateBox *caja_fecha(QWidget *padre, const char *nombre)
{
    auto *caja = new ui::DateBox(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // The minimum date doubles as the empty state: Qt shows the special text when the value equals
    // the minimum, so this limit and the date set below must both be kSinFecha. The text is one
    // space because an empty special text turns the feature off.
    caja->setMinimumDate(kSinFecha);
    caja->setSpecialValueText(QStringLiteral(" "));
    caja->setCalendarPopup(true);
    caja->setDate(kSinFecha);
    return caja;
}

terceros_comun::Enlace enlace_fecha(db::ClientDataSet *ds, ui::DateBox *caja, const QString &campo)
{
    // 1900/01/01 is read as null, and a null or invalid value puts 1900/01/01 back; 2024/05/10
    // passes unchanged both ways.
    return terceros_comun::Enlace{ds, campo,
                                  [caja] { return caja->date() == kSinFecha ? QVariant() : QVariant(caja->date()); },
                                  [caja](const QVariant &v) {
                                      const QDate d = v.toDate();
                                      caja->setDate(d.isValid() ? d : kSinFecha);
                                  },
                                  {}};
}

terceros_comun::Enlace enlace_lista(db::ClientDataSet *ds, QComboBox *lista, const QString &campo)
{
    return terceros_comun::Enlace{ds, campo,
                                  [lista] {
                                      // The first entry carries an empty code, which goes to the
                                      // column as null, not as empty text.
                                      const QVariant v = lista->currentData();
                                      return v.toString().isEmpty() ? QVariant() : v;
                                  },
                                  [lista](const QVariant &v) { terceros_comun::elija_codigo(lista, v.toString().trimmed()); },
                                  {}};
}

bool cargue_lista(QComboBox *lista, const QString &sql)
{
    // Taken before clear() loses the choice; the blocker keeps the list's slots from reacting to
    // the passing changes while it is rebuilt.
    const QString codigo = lista->currentData().toString();
    const QString nombre = lista->currentText();
    QSignalBlocker bloqueo(lista);
    lista->clear();
    lista->addItem(QString(), QString());
    bool leida = true;
    try {
        // Column 0 is the code and column 1 the name: a row ("07 ", "Furgón") shows "Furgón" and
        // carries "07".
        for (const db::Row &r : fdm->Velquor.select(sql))
            lista->addItem(r.text(1), r.text(0).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        leida = false;
    }
    // Runs after a failed read too, when the list may hold no more than its empty entry.
    terceros_comun::elija_codigo(lista, codigo, nombre);
    return leida;
}

CatalogoFlota::CatalogoFlota(const Definicion &d, QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QString::fromLatin1(d.clase));
    setWindowTitle(QString::fromUtf8(d.titulo));
    const QString clave = QString::fromLatin1(d.clave);
    const QString nombre = QString::fromLatin1(d.nombre);
    QList<catalogos::Columna> columnas;
    // An integer key gets length 0, whatever largoClave says.
    columnas << catalogos::Columna{d.clave, d.tituloClave, d.claveEntera ? db::FieldType::Integer : db::FieldType::Text,
                                   d.claveEntera ? 0 : d.largoClave, true};
    columnas << catalogos::Columna{d.nombre, d.tituloNombre, db::FieldType::Text, d.largoNombre};
    CCatalogo = catalogos::conjunto(this, "CCatalogo", d.tabla, columnas, {clave}, {}, clave);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(2);
    DgCatalogo = catalogos::rejilla(this, capa, "DgCatalogo", {}, CCatalogo, QString::fromUtf8(d.titulo).trimmed(),
                                    QString::fromUtf8(d.titulo).trimmed());
    DgCatalogo->setStretchColumn(nombre);
    catalogos::botones_grabar(this, capa, BtGrabar, BtCancelar);
    BtCancelar->setText(QStringLiteral("ESC:Cancelar"));

    agregue_principal(CCatalogo);
    configure(206, 655, Grabacion::TodoONada, Cierre::SinErrores);
    descarte_sin_clave(*CCatalogo, {clave});
    derechos_grabar({{kFacturacion, kOpcionFlota}, {kTransporte, 0}});
    termine_creacion();
    DgCatalogo->setFocus();
}

CatalogoFlota::~CatalogoFlota() = default;

}  // namespace flota
