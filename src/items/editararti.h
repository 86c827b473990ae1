#pragma once

// TFEditararti ("Consultar/Modificar artículo"): the item card. It shows one ARTICULO row at a time,
// always in edit: the user chooses the item in the free code box above it (an item code or a bar
// code), walks to the previous or next item (F4 / F5, in the order of the last item search), finds an
// item by description (Ctrl+F), saves (F2) with the copy of the item to the other companies when item
// changes are replicated at once, and opens the item's sub-tables and its stock.
//
// A sub-table screen that saved data of the item sets `cambios_sin_replicar` of the item data module:
// with immediate replication the card then refuses to load another item or to close until F2 has
// copied the change. Every save (F2, and the save before a move or a search) asks the access right
// to change items (option 0 of the running module) and copies the item when configured.

#include "items/fichamaestra.h"

class QLabel;
class QLineEdit;

class TFEditararti : public FichaMaestraArticulo {
    Q_OBJECT

public:
    explicit TFEditararti(QWidget *parent = nullptr);
    ~TFEditararti() override;

    // Loads the item named by `texto` (an item code or a bar code), as leaving the code box does.
    // False when nothing was loaded (not found, or unreplicated changes wait).
    bool cargue(const QString &texto);
    // F2. True when the change reached the database (or there was nothing to save).
    bool grabe();
    // F4 / F5: saves, then shows the previous / next item; false (and a beep) at the end.
    bool muevase(bool siguiente);
    // Enter in the quick search box: saves, then the first item whose description is the text or
    // comes after it.
    bool busque_descripcion(const QString &texto);
    // Alt+F8: the item copied now, unsaved changes aside.
    void replique_ahora();

    QString codigo_actual() const { return codigo_; }
    // The module whose access rights apply ("CARTERA" counts as "INVENTARIO").
    QString modulo() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;
    void leave() override;

    QLabel *LbAuditoria = nullptr;
    QLineEdit *EdBusqueda = nullptr;
    QPushButton *BtGrabar = nullptr, *BtAnterior = nullptr, *BtSiguiente = nullptr, *BtUnidades = nullptr,
                *BtBarras = nullptr, *BtExistencia = nullptr, *BtPrecios = nullptr, *BtAdicional = nullptr,
                *BtContabilidad = nullptr, *BtEnsamble = nullptr, *BtReplica = nullptr, *BtRecordar = nullptr,
                *BtDocumento = nullptr, *BtEquivale = nullptr, *BtSalir = nullptr;

protected:
    bool hay_articulo() const override { return !codigo_.isEmpty(); }
    void lista_cambiada(Lista lista) override;
    void bono_cambiado(bool marcado) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void activar();
    bool bloqueado_por_replica() const;
    // Reads the item `codigo` into the card and puts it in edit.
    bool lea(const QString &codigo);
    void entre_edicion();
    // The line "Ult.modificación:" from the item's latest audit row.
    void lea_auditoria();
    void descarte();
    void abra(const QString &clase);
    void abra_precios();

    QString codigo_;                 // the item shown
    QString familia_, grupo_, iva_;  // as last loaded or entered
    bool movimientos_ = false;
};
