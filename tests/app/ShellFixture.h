#pragma once
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "support/ScriptedPrompter.h"
#include "support/TempHome.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <memory>

// A fresh shop as the start-up leaves it: program directory, database made by the real creation and
// upgrade steps, the data module open, prompts answered by a script and nested screens intercepted.
struct ShellFixture {
    TempHome home;
    std::unique_ptr<TDm> dm;
    ScriptedPrompter::Installed prompter;
    QStringList opened;                   // class names of the screens opened through showModal, in order
    std::function<int(QDialog&)> onModal; // what an intercepted screen does; closes it unless set

    ShellFixture() {
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        dm = TDm::create();
        setModalInterceptor([this](QDialog& dialog) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            return onModal ? onModal(dialog) : int(QDialog::Rejected);
        });
    }
    ~ShellFixture() {
        setModalInterceptor({});
        dm.reset();
        Database::close();
        Clock::reset();
    }

    static void sql(const QString& text, const QVariantList& binds = {}) {
        SqlStatement st;
        st.prepare(text);
        st.bindAll(binds);
        st.run();
    }
    static QVariant scalar(const QString& text, const QVariantList& binds = {}) {
        SqlStatement st;
        st.prepare(text);
        st.bindAll(binds);
        QVariant v = st.step() ? st.storedValue(0) : QVariant();
        st.reset();
        return v;
    }
};
