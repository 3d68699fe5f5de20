/*
 * Ties names to window classes in three separate registrations: MDI windows under a menu or button
 * name, document editors under a unit name with their Create function, and pickers under a unit
 * name with a function that builds one for a given owner. The names are plain strings, so the
 * compiler cannot tell when one no longer matches the name its callers use. Besides these, one
 * static hook is set that links the goods window to the import.
 */
#include "app/WindowCatalogue.h"

#include "documents/ui/DocEditorRun.h"
#include "finance/ui/cgddgl.h"
#include "finance/ui/ckddgl.h"
#include "finance/ui/cwskgl.h"
#include "finance/ui/cwskgl_fk.h"
#include "finance/ui/cwszgl.h"
#include "inbound/ui/dcrkxx.h"
#include "inbound/ui/rkdztcx.h"
#include "inbound/ui/rkgl.h"
#include "inbound/ui/rkthgl.h"
#include "inbound/ui/xzrk.h"
#include "inbound/ui/xzrkth.h"
#include "masterdata/ui/drsp.h"
#include "masterdata/ui/gysgl.h"
#include "masterdata/ui/kccxr.h"
#include "masterdata/ui/khgl.h"
#include "masterdata/ui/spgl.h"
#include "masterdata/ui/ywygl.h"
#include "outbound/ui/ckdztcx.h"
#include "outbound/ui/ckgl.h"
#include "outbound/ui/ckthgl.h"
#include "outbound/ui/dcckxx.h"
#include "outbound/ui/xzckth.h"
#include "outbound/ui/xzgk.h"
#include "purchasing/ui/cgdztcx.h"
#include "purchasing/ui/cggl.h"
#include "purchasing/ui/xzcg.h"
#include "queries/ui/bjmxcx.h"
#include "queries/ui/cgmxcx.h"
#include "queries/ui/cgqkcx.h"
#include "queries/ui/ckkhhzcx.h"
#include "queries/ui/ckmxcx.h"
#include "queries/ui/ckthmxcx.h"
#include "queries/ui/ddmxcx.h"
#include "queries/ui/gyssphz.h"
#include "queries/ui/gystj.h"
#include "queries/ui/htmxcx.h"
#include "queries/ui/jxcgl.h"
#include "queries/ui/khsphz.h"
#include "queries/ui/rkmxcx.h"
#include "queries/ui/sphzcx.h"
#include "queries/ui/spjxcmx.h"
#include "queries/ui/xsddmxcx.h"
#include "queries/ui/ywytj.h"
#include "quotations/ui/bjdgl.h"
#include "quotations/ui/htgl.h"
#include "quotations/ui/htztcx.h"
#include "quotations/ui/xzbjd.h"
#include "quotations/ui/xzht.h"
#include "salesorders/ui/dcddxx.h"
#include "salesorders/ui/ddztcx.h"
#include "salesorders/ui/xsddgl.h"
#include "salesorders/ui/xzdd.h"
#include "shell/ui/WindowRegistry.h"
#include "shell/ui/user.h"
#include "shell/ui/xtbf.h"
#include "shell/ui/yhsqgl.h"

void RegisterWindows() {
  // 基础数据管理
  RegisterMdiWindow<TFormkhgl>(QStringLiteral("s_khgl"));
  RegisterMdiWindow<TFormgysgl>(QStringLiteral("s_gysgl"));
  // The key does not always follow the class: s_spsz leads to TFormspgl, while its neighbours
  // share their letters with the class they open.
  RegisterMdiWindow<TFormspgl>(QStringLiteral("s_spsz"));
  RegisterMdiWindow<TFormywygl>(QStringLiteral("s_ywygl"));
  // This is a static member and not a registry entry, so one assignment serves every goods window,
  // and the goods window's code can call the import without naming its class.
  TFormspgl::GoodsImport = TFormdrsp::Run;

  // 订单管理(日常管理)
  RegisterMdiWindow<TFormxsddgl>(QStringLiteral("s_ddgl"));
  RegisterMdiWindow<TFormddztcx>(QStringLiteral("s_ddpl"));
  RegisterMdiWindow<TFormckgl>(QStringLiteral("s_ckdgl"));
  RegisterMdiWindow<TFormckdztcx>(QStringLiteral("s_ckpl"));
  RegisterMdiWindow<TFormcggl>(QStringLiteral("s_cggl"));
  RegisterMdiWindow<TFormcgdztcx>(QStringLiteral("s_cgpl"));
  // Keys made of N and a number sit in the same registry as the s_ ones. The numbers follow no
  // order here, so a new entry takes the exact name of its menu item and not the next free number.
  RegisterMdiWindow<TFormrkgl>(QStringLiteral("N1"));
  RegisterMdiWindow<TFormrkdztcx>(QStringLiteral("N4"));
  RegisterMdiWindow<TFormrkthgl>(QStringLiteral("N17"));
  RegisterMdiWindow<TFormckthgl>(QStringLiteral("N18"));
  RegisterMdiWindow<TFormkccxr>(QStringLiteral("N3"));
  RegisterMdiWindow<TFormbjdgl>(QStringLiteral("s_bjdgl"));
  RegisterMdiWindow<TFormhtgl>(QStringLiteral("s_htgl"));
  RegisterMdiWindow<TFormhtztcx>(QStringLiteral("s_htpl"));
  // Search this list by key and not by class name: s_yskgl opens TFormcwszgl, and s_ddwjcx, three
  // lines down, opens TFormddmxcx.
  RegisterMdiWindow<TFormcwszgl>(QStringLiteral("s_yskgl"));
  RegisterMdiWindow<TFormckddgl>(QStringLiteral("s_xsddgl"));
  RegisterMdiWindow<TFormcgddgl>(QStringLiteral("s_cgddgl"));
  RegisterMdiWindow<TFormddmxcx>(QStringLiteral("s_ddwjcx"));
  RegisterMdiWindow<TFormcgqkcx>(QStringLiteral("N34"));
  RegisterMdiWindow<TFormcwskgl>(QStringLiteral("s_yfkgl"));
  // A class and key of its own beside TFormcwskgl, so a change to the entry above does not carry
  // over to this one.
  RegisterMdiWindow<TFormcwskgl_fk>(QStringLiteral("N30"));

  // 查询管理
  RegisterMdiWindow<TFormjxcgl>(QStringLiteral("NJXC"));
  RegisterMdiWindow<TFormspjxcmx>(QStringLiteral("NJXC2"));
  // The line-detail queries; the outbound-return lines only from the
  // navigation panel, without a rights check.
  RegisterMdiWindow<TFormbjmxcx>(QStringLiteral("N22"));
  RegisterMdiWindow<TFormhtmxcx>(QStringLiteral("N23"));
  RegisterMdiWindow<TFormcgmxcx>(QStringLiteral("N24"));
  RegisterMdiWindow<TFormxsddmxcx>(QStringLiteral("N28"));
  RegisterMdiWindow<TFormrkmxcx>(QStringLiteral("N26"));
  RegisterMdiWindow<TFormckmxcx>(QStringLiteral("N27"));
  // The key is a button's name where its neighbours have the names of menu items; if the button is
  // renamed, this string has to follow.
  RegisterMdiWindow<TFormckthmxcx>(QStringLiteral("spSkinButton11"));
  // The summaries: the four sales ones under the submenu s_ckhzcx, their common gate.
  RegisterMdiWindow<TFormckkhhzcx>(QStringLiteral("s_khhz"));
  RegisterMdiWindow<TFormsphzcx>(QStringLiteral("s_sphz"));
  RegisterMdiWindow<TFormywytj>(QStringLiteral("s_ywyhz"));
  RegisterMdiWindow<TFormkhsphz>(QStringLiteral("s_khjsphz"));
  RegisterMdiWindow<TFormgystj>(QStringLiteral("N9"));
  RegisterMdiWindow<TFormgyssphz>(QStringLiteral("N13"));

  // Document editors that other kinds' conversions open, by unit name.
  RegisterDocEditor(QStringLiteral("xzdd"), TFormxzdd::Create);
  // The key follows the class TFormxzck and not a header: the includes have xzgk.h and no xzck.h.
  RegisterDocEditor(QStringLiteral("xzck"), TFormxzck::Create);
  RegisterDocEditor(QStringLiteral("xzbjd"), TFormxzbjd::Create);
  RegisterDocEditor(QStringLiteral("xzht"), TFormxzht::Create);
  RegisterDocEditor(QStringLiteral("xzcg"), TFormxzcg::Create);
  RegisterDocEditor(QStringLiteral("xzrk"), TFormxzrk::Create);
  RegisterDocEditor(QStringLiteral("xzckth"), TFormxzckth::Create);
  RegisterDocEditor(QStringLiteral("xzrkth"), TFormxzrkth::Create);
  // Pickers that other kinds' source picks open, by unit name.
  RegisterDocPicker(QStringLiteral("dcddxx"),
                    [](QWidget* owner) -> TDocPickForm* { return new TFormdcddxx(owner); });
  // The explicit return type makes the lambda hand out the base pointer TDocPickForm*, so code
  // that opens a picker by name needs no header of the concrete class.
  RegisterDocPicker(QStringLiteral("dcckxx"),
                    [](QWidget* owner) -> TDocPickForm* { return new TFormdcckxx(owner); });
  RegisterDocPicker(QStringLiteral("dcrkxx"),
                    [](QWidget* owner) -> TDocPickForm* { return new TFormdcrkxx(owner); });

  // 系统维护管理
  RegisterMdiWindow<Tuserfm>(QStringLiteral("N49"));
  RegisterMdiWindow<Tyhsqglfm>(QStringLiteral("N50"));
  RegisterMdiWindow<TFormxtbf>(QStringLiteral("N51"));
}
