#include "app/WindowCatalogue.h"

#include "documents/ui/DocEditorRun.h"
#include "inbound/dcrkxx.h"
#include "inbound/rkdztcx.h"
#include "inbound/rkgl.h"
#include "inbound/rkthgl.h"
#include "inbound/xzrk.h"
#include "inbound/xzrkth.h"
#include "masterdata/drsp.h"
#include "masterdata/gysgl.h"
#include "masterdata/kccxr.h"
#include "masterdata/khgl.h"
#include "masterdata/spgl.h"
#include "masterdata/ywygl.h"
#include "outbound/ckdztcx.h"
#include "outbound/ckgl.h"
#include "outbound/ckthgl.h"
#include "outbound/dcckxx.h"
#include "outbound/xzckth.h"
#include "outbound/xzgk.h"
#include "purchasing/cgdztcx.h"
#include "purchasing/cggl.h"
#include "purchasing/xzcg.h"
#include "quotations/bjdgl.h"
#include "quotations/htgl.h"
#include "quotations/htztcx.h"
#include "quotations/xzbjd.h"
#include "quotations/xzht.h"
#include "salesorders/dcddxx.h"
#include "salesorders/ddztcx.h"
#include "salesorders/xsddgl.h"
#include "salesorders/xzdd.h"
#include "shell/WindowRegistry.h"
#include "shell/user.h"
#include "shell/xtbf.h"
#include "shell/yhsqgl.h"

void RegisterWindows() {
  // 基础数据管理
  RegisterMdiWindow<TFormkhgl>(QStringLiteral("s_khgl"));
  RegisterMdiWindow<TFormgysgl>(QStringLiteral("s_gysgl"));
  RegisterMdiWindow<TFormspgl>(QStringLiteral("s_spsz"));
  RegisterMdiWindow<TFormywygl>(QStringLiteral("s_ywygl"));
  TFormspgl::GoodsImport = TFormdrsp::Run;

  // 订单管理(日常管理)
  RegisterMdiWindow<TFormxsddgl>(QStringLiteral("s_ddgl"));
  RegisterMdiWindow<TFormddztcx>(QStringLiteral("s_ddpl"));
  RegisterMdiWindow<TFormckgl>(QStringLiteral("s_ckdgl"));
  RegisterMdiWindow<TFormckdztcx>(QStringLiteral("s_ckpl"));
  RegisterMdiWindow<TFormcggl>(QStringLiteral("s_cggl"));
  RegisterMdiWindow<TFormcgdztcx>(QStringLiteral("s_cgpl"));
  RegisterMdiWindow<TFormrkgl>(QStringLiteral("N1"));
  RegisterMdiWindow<TFormrkdztcx>(QStringLiteral("N4"));
  RegisterMdiWindow<TFormrkthgl>(QStringLiteral("N17"));
  RegisterMdiWindow<TFormckthgl>(QStringLiteral("N18"));
  RegisterMdiWindow<TFormkccxr>(QStringLiteral("N3"));
  RegisterMdiWindow<TFormbjdgl>(QStringLiteral("s_bjdgl"));
  RegisterMdiWindow<TFormhtgl>(QStringLiteral("s_htgl"));
  RegisterMdiWindow<TFormhtztcx>(QStringLiteral("s_htpl"));

  // Document editors that other kinds' conversions open, by unit name.
  RegisterDocEditor(QStringLiteral("xzdd"), TFormxzdd::Create);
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
  RegisterDocPicker(QStringLiteral("dcckxx"),
                    [](QWidget* owner) -> TDocPickForm* { return new TFormdcckxx(owner); });
  RegisterDocPicker(QStringLiteral("dcrkxx"),
                    [](QWidget* owner) -> TDocPickForm* { return new TFormdcrkxx(owner); });

  // 系统维护管理
  RegisterMdiWindow<Tuserfm>(QStringLiteral("N49"));
  RegisterMdiWindow<Tyhsqglfm>(QStringLiteral("N50"));
  RegisterMdiWindow<TFormxtbf>(QStringLiteral("N51"));
}
