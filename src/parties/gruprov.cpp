/*
 * Ties one editable record set on GRUPOS_PROVEEDORES to a grid, its account columns and the save
 * buttons, then hands it to the base class as the set to save. The save button and F2 both go
 * through grabe_grupos, which checks the user's right first and only then lets the base class
 * save. The answer is true just when the base class reports 0.
 */
#include "parties/gruprov.h"

#include "parties/comunes.h"
#include "parties/fichaproveedor.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tfgruprov::Tfgruprov(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfgruprov"));
    setWindowTitle(QStringLiteral("Grupos acreedores"));

    CGruposprv = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CGruposprv"), this);
    CGruposprv->setObjectName(QStringLiteral("CGruposprv"));
    CGruposprv->setProviderName(QStringLiteral("TGruposprv"));
    CGruposprv->setCommandText(QStringLiteral("SELECT GRPR_COD, GRPR_NOM, GRPR_CTAPROV, GRPR_CTARTFTE, GRPR_CTARTIVA, "
                                              "GRPR_CTARTICA FROM GRUPOS_PROVEEDORES ORDER BY GRPR_COD"));
    // Rows are read by the query above, but changes are written to this table and located by
    // GRPR_COD, so the key has to stay among the selected columns.
    CGruposprv->setUpdateTable(QStringLiteral("GRUPOS_PROVEEDORES"));
    CGruposprv->setKeyFields({QStringLiteral("GRPR_COD")});
    const struct {
        const char *campo, *titulo;
        int largo;
    } columnas[] = {{"GRPR_COD", "Código", 2},          {"GRPR_NOM", "Nombre", 60},
                    {"GRPR_CTAPROV", "Cta. pagar", 20},   {"GRPR_CTARTFTE", "Cta. Retefte", 20},
                    {"GRPR_CTARTIVA", "Cta. ReteIVA", 20}, {"GRPR_CTARTICA", "Cta. Ret. ICA", 20}};
    // Captions are decoded as UTF-8 because some carry accents: read as Latin-1, the "ó" of
    // "Código" would show as two characters.
    for (const auto &c : columnas)
        CGruposprv->addField(QString::fromLatin1(c.campo), db::FieldType::Text, c.largo).displayName =
            QString::fromUtf8(c.titulo);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgGrupos = new ui::DataGrid(this);
    DgGrupos->setObjectName(QStringLiteral("DgGrupos"));
    DgGrupos->setExportName(QStringLiteral("grupos"));
    DgGrupos->setEnglishExportTypes(true);
    DgGrupos->setModel(CGruposprv);
    capa->addWidget(DgGrupos, 1);
    capa->addLayout(terceros_comun::botones_grabar(this, BtGrabar, BtCancelar));
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_grupos(); });

    // The four accounts: checked when typed, "?" included; a double click opens the picker.
    ReglaCuenta regla;
    regla.atajo = false;
    regla.ocultar_botones = true;
    for (const char *c : {"GRPR_CTAPROV", "GRPR_CTARTFTE", "GRPR_CTARTIVA", "GRPR_CTARTICA"})
        columna_cuenta(DgGrupos, QString::fromLatin1(c), regla);

    agregue_principal(CGruposprv);
    configure(282, 587, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
}

Tfgruprov::~Tfgruprov() = default;

bool Tfgruprov::grabe_grupos()
{
    // The right is asked at each save, not when the screen opens, so a user without it can still
    // look at the groups.
    if (!FichaProveedor::tiene_acceso(10, 0)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        return false;
    }
    return grabe() == 0;
}

bool Tfgruprov::functionKey(int key)
{
    // F2 is consumed even when the save is refused; passed on, it would reach the base class
    // without the access check.
    if (key == Qt::Key_F2) {
        grabe_grupos();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}
