#include "import/known_layouts.h"

#include <array>

namespace glu::import {

namespace {

using namespace std::string_view_literals;
using Role = ColumnRole;
using Kind = RowKind;

constexpr bool Required = true;
constexpr bool Optional = false;

constexpr KnownColumn Column(std::string_view name, ColumnRole role, bool required = Required) {
    return {name, role, std::nullopt, required, std::nullopt};
}

// A column of values of one kind, or of the row's kind when kind is none.
constexpr KnownColumn Values(std::string_view name, std::optional<RowKind> kind,
                             bool required = Required, std::optional<BgUnit> unit = std::nullopt) {
    return {name, ColumnRole::Value, kind, required, unit};
}

constexpr std::optional<RowKind> RowsKind = std::nullopt;
constexpr BgUnit Mg = BgUnit::MgPerDl;

// FreeStyle LibreView's glucose download, of Libre 1, 2 and 3 alike: a title
// line above the header, a record type per row. Meal and correction insulin
// are the parts of the rapid-acting dose the row already gives, so only the
// doses themselves are read.
constexpr std::array LibreViewColumns{
    Column("device timestamp", Role::DateAndTime),
    Column("record type", Role::Kind),
    Values("historic glucose", Kind::Sensor),
    Values("scan glucose", Kind::Sensor),
    Values("strip glucose", Kind::Meter, Optional),
    Values("rapid-acting insulin", Kind::Dose, Optional),
    Values("long-acting insulin value", Kind::Dose, Optional),
    Values("long-acting insulin", Kind::Dose, Optional),
    Values("carbohydrates", Kind::Carbs, Optional),
};
constexpr std::array LibreViewKinds{
    KindName{"0", Kind::Sensor},  // historic: the sensor's own every 15 or 5 minutes
    KindName{"1", Kind::Sensor},  // a scan
    KindName{"2", Kind::Meter},   // a strip
    KindName{"3", Kind::Other},   // ketones
    KindName{"4", Kind::Dose},   KindName{"5", Kind::Carbs},
    KindName{"6", Kind::Other},  // notes, exercise, time changes
};

// Dexcom Clarity's export: rows of patient, device and alert information
// without a timestamp above the readings; "High" and "Low" for readings
// beyond the sensor's range. The UK's is the English one in mmol/L.
constexpr std::array ClarityColumns{
    Column("timestamp", Role::DateAndTime),      Column("event type", Role::Kind),
    Values("glucose value", RowsKind),           Values("insulin value", Kind::Dose, Optional),
    Values("carb value", Kind::Carbs, Optional),
};
constexpr std::array ClarityKinds{
    KindName{"EGV", Kind::Sensor},
    KindName{"Calibration", Kind::Meter},
    KindName{"Insulin", Kind::Dose},
    KindName{"Carbs", Kind::Carbs},
};
constexpr std::array ClarityGermanColumns{
    Column("zeitstempel", Role::DateAndTime),
    Column("ereignistyp", Role::Kind),
    Values("glukosewert", RowsKind),
    Values("insulinwert", Kind::Dose, Optional),
    Values("kohlenhydratwert", Kind::Carbs, Optional),
};
constexpr std::array ClarityGermanKinds{
    KindName{"EGV", Kind::Sensor},          KindName{"EGW", Kind::Sensor},
    KindName{"Kalibrierung", Kind::Meter},  KindName{"Insulin", Kind::Dose},
    KindName{"Kohlenhydrate", Kind::Carbs},
};

// Nightscout's entries, as its API writes them as CSV: without a header,
// the ISO date in UTC, the epoch milliseconds, the sensor's value in mg/dL,
// its trend and the device; with a header where a tool adds one.
constexpr std::array NightscoutColumns{
    Column("datestring", Role::DateAndTime, Optional),
    Column("date", Role::DateAndTime, Optional),
    Values("sgv", Kind::Sensor, Required, Mg),
    Values("mbg", Kind::Meter, Optional, Mg),
    Column("type", Role::Kind, Optional),
    Column("utcoffset", Role::UtcOffset, Optional),
};
constexpr std::array NightscoutKinds{
    KindName{"sgv", Kind::Sensor},
    KindName{"mbg", Kind::Meter},
};
constexpr std::array NightscoutImpliedHeader{"dateString"sv, "date"sv, "sgv"sv, "direction"sv,
                                             "device"sv};

// Tidepool's flattened export: one row a datum, its `time` in UTC and its
// offset from it in minutes, glucose in mmol/L whatever the device showed.
constexpr std::array TidepoolColumns{
    Column("time", Role::DateAndTime),
    Column("timezoneoffset", Role::UtcOffset, Optional),
    Column("type", Role::Kind),
    Values("value", RowsKind),
    Column("units", Role::Unit, Optional),
    Values("normal", Kind::Dose, Optional),
    Values("extended", Kind::Dose, Optional),
    Values("rate", Kind::Basal, Optional),
    Values("carbinput", Kind::Carbs, Optional),
};
constexpr std::array TidepoolKinds{
    KindName{"cbg", Kind::Sensor},  KindName{"smbg", Kind::Meter},   KindName{"bolus", Kind::Dose},
    KindName{"basal", Kind::Basal}, KindName{"wizard", Kind::Carbs}, KindName{"food", Kind::Carbs},
};

// xDrip+'s export for diary programs: a row a time, each column of its own
// kind, the day dotted and day first, glucose in mg/dL.
constexpr std::array XDripColumns{
    Column("day", Role::Date),
    Column("time", Role::Time),
    Values("udt cgms", Kind::Sensor, Required, Mg),
    Values("bg level", Kind::Meter, Optional, Mg),
    Values("ch gr", Kind::Carbs, Optional),
    Values("bolus", Kind::Dose, Optional),
};

// Diabetes Pilot's record file: a `Type` per row, and one `Value` that is a
// reading, a medication's dose or a meal's carbohydrates by it; a glucose
// row's `Label` is its unit. Its `Time` holds the date too unless a `Date`
// column comes beside it.
constexpr std::array DiabetesPilotColumns{
    Column("date", Role::Date, Optional), Column("time", Role::Time),
    Column("type", Role::Kind),           Values("value", RowsKind),
    Column("label", Role::Unit),
};
constexpr std::array DiabetesPilotKinds{
    KindName{"Glucose", Kind::Meter},
    KindName{"Medication", Kind::Dose},
    KindName{"Food", Kind::Carbs},
};

// The sensor readings as glu-export writes them: an ISO date, a 24-hour
// time, the value in the user's unit, or a mark for one beyond the range.
constexpr std::array DiarySensorColumns{
    Column("date", Role::Date),    Column("time", Role::Time), Values("bg", Kind::Sensor),
    Column("bg unit", Role::Unit), Column("mark", Role::Mark),
};

// Medtronic CareLink's export of recent pumps (630G to 780G): sections, each
// opened by a line of its own and with its own header row, fields split by
// ";" with decimal commas, dates 2026/12/14, the newest row first. A bolus
// is a row of the wizard's estimate (its carbohydrates and the BG it was
// given, never a reading of its own) and a row of the insulin delivered,
// whose source tells a person's bolus from the pump's own automatic insulin,
// a basal by another name; the rows that are no bolus leave it empty. A
// fingerstick used to calibrate gives the same reading twice.
constexpr std::array CareLinkColumns{
    Column("date", Role::Date),
    Column("time", Role::Time),
    Values("bg reading", Kind::Meter),
    Values("sensor calibration bg", Kind::Meter, Optional),
    Values("sensor glucose", Kind::Sensor),
    Values("bolus volume delivered", Kind::Dose),
    Values("basal rate", Kind::Basal, Optional),
    Values("temp basal amount", Kind::Basal, Optional),
    Values("bwz carb input", Kind::Carbs, Optional),
    Column("bolus source", Role::Kind, Optional),
};
constexpr std::array CareLinkKinds{
    KindName{"", std::nullopt},
    KindName{"BOLUS_WIZARD", Kind::Dose},
    KindName{"MANUAL", Kind::Dose},
    KindName{"CLOSED_LOOP_FOOD_BOLUS", Kind::Dose},
    KindName{"CLOSED_LOOP_BG_CORRECTION", Kind::Dose},
    KindName{"CLOSED_LOOP_BG_CORRECTION_AND_FOOD_BOLUS", Kind::Dose},
    KindName{"CLOSED_LOOP_AUTO_BOLUS", Kind::Basal},
    KindName{"CLOSED_LOOP_AUTO_INSULIN", Kind::Basal},
};

// CareLink's export of the older Paradigm pumps: one section, dates with a
// two-digit year (11/3/26) in the order of the country the program was set
// for, which the file settles, and a Raw-Type naming each row's record,
// which tells a meter's reading from its control solution test and a bolus
// from the day's insulin total.
constexpr std::array CareLinkParadigmColumns{
    Column("date", Role::Date),
    Column("time", Role::Time),
    Column("raw-type", Role::Kind),
    Values("bg reading", Kind::Meter),
    Values("sensor calibration bg", Kind::Meter, Optional),
    Values("sensor glucose", Kind::Sensor),
    Values("bolus volume delivered", Kind::Dose),
    Values("temp basal amount", Kind::Basal, Optional),
    Values("bwz carb input", Kind::Carbs, Optional),
};
constexpr std::array CareLinkParadigmKinds{
    KindName{"GlucoseSensorData", Kind::Sensor}, KindName{"BGReceived", Kind::Meter},
    KindName{"BGCapturedOnPump", Kind::Meter},   KindName{"BGTherasense", Kind::Meter},
    KindName{"CalBGForPH", Kind::Meter},         KindName{"BolusNormal", Kind::Dose},
    KindName{"BolusSquare", Kind::Dose},         KindName{"BolusWizardBolusEstimate", Kind::Carbs},
    KindName{"TempBasal", Kind::Basal},          KindName{"BasalProfileStart", Kind::Basal},
};

// Glooko's "Export to CSV": a file a kind, each under a title line, the
// newest row first. A bolus row's "Blood Glucose Input" is what its
// calculator was given, never a reading, and its initial and extended
// deliveries are the parts of the insulin delivered; the basal file's
// insulin delivered is basal.
constexpr std::array GlookoCgmColumns{
    Column("timestamp", Role::DateAndTime),
    Values("cgm glucose value", Kind::Sensor),
};
constexpr std::array GlookoBgColumns{
    Column("timestamp", Role::DateAndTime),
    Values("glucose value", Kind::Meter),
    Column("serial number", Role::Present),
};
constexpr std::array GlookoBolusColumns{
    Column("timestamp", Role::DateAndTime),
    Values("insulin delivered", Kind::Dose),
    Values("carbs input", Kind::Carbs),
};
constexpr std::array GlookoBasalColumns{
    Column("timestamp", Role::DateAndTime),
    Values("rate", Kind::Basal),
    Values("duration", Kind::Basal),
    Values("insulin delivered", Kind::Basal, Optional),
};
// The same of an account in German: dotted dates and decimal commas.
constexpr std::array GlookoGermanCgmColumns{
    Column("zeitstempel", Role::DateAndTime),
    Values("cgm-glukosewert", Kind::Sensor),
};
constexpr std::array GlookoGermanBgColumns{
    Column("zeitstempel", Role::DateAndTime),
    Values("glukosewert", Kind::Meter),
    Column("seriennummer", Role::Present),
};
constexpr std::array GlookoGermanBolusColumns{
    Column("zeitstempel", Role::DateAndTime),
    Values("abgegebenes insulin", Kind::Dose),
    Values("kohlenhydrataufnahme", Kind::Carbs),
};
constexpr std::array GlookoGermanBasalColumns{
    Column("zeitstempel", Role::DateAndTime),
    Values("rate", Kind::Basal),
    Values("dauer", Kind::Basal),
    Values("abgegebenes insulin", Kind::Basal, Optional),
};

// mySugr's logbook: a row an entry, which may hold a reading, a bolus by pen
// or by pump and a meal at once; its meal and correction insulin are the
// parts of the bolus, so only the bolus is read. A basal injection is a dose
// of its own.
constexpr std::array MySugrColumns{
    Column("date", Role::Date),
    Column("time", Role::Time),
    Values("blood sugar measurement", Kind::Meter),
    Values("insulin injection units", Kind::Dose),
    Values("basal injection units", Kind::Dose, Optional),
    Values("temporary basal percentage", Kind::Basal, Optional),
    Values("meal carbohydrates", Kind::Carbs, Optional),
};

// The CONTOUR DIABETES app's export, as an account in Polish writes it: a
// row a meter reading, the date day first with its time.
constexpr std::array ContourColumns{
    Column("data i godzina", Role::DateAndTime),
    Values("bgvalue", Kind::Meter),
};

// Tandem's readings of a pump's CGM and its BG entries: a title block above
// the header, every row ending in a comma, the pump's own local time, the
// kind in "Description", values in mg/dL.
constexpr std::array TandemColumns{
    Column("eventdatetime", Role::DateAndTime),
    Column("description", Role::Kind),
    Values("readings", RowsKind, Required, Mg),
    Column("devicetype", Role::Present),
};
constexpr std::array TandemKinds{
    KindName{"EGV", Kind::Sensor},
    KindName{"BG", Kind::Meter},
};

// "glucometer dump" of glucometerutils: no header, the value in the unit
// asked for, which the file does not name, and the measure method telling a
// meter's reading from a sensor's.
constexpr std::array GlucometerutilsColumns{
    Column("timestamp", Role::DateAndTime),
    Values("value", RowsKind),
    Column("measure method", Role::Kind),
};
constexpr std::array GlucometerutilsKinds{
    KindName{"blood sample", Kind::Meter},
    KindName{"CGM", Kind::Sensor},
};
constexpr std::array GlucometerutilsImpliedHeader{"timestamp"sv, "value"sv, "meal"sv,
                                                  "measure method"sv, "comment"sv};

constexpr std::span<const KindName> NoKinds;
constexpr std::span<const std::string_view> AlwaysHeader;
constexpr std::string_view OneSection;
constexpr std::string_view CareLinkSection = "-------";

// Name, columns, kind names, date order, the header of a file without one.
constexpr std::array Layouts{
    KnownLayout{"the diary's sensor readings", DiarySensorColumns, NoKinds, DateOrder::Open,
                AlwaysHeader, OneSection},
    KnownLayout{"LibreView", LibreViewColumns, LibreViewKinds, DateOrder::Open, AlwaysHeader,
                OneSection},
    KnownLayout{"Dexcom Clarity", ClarityColumns, ClarityKinds, DateOrder::Open, AlwaysHeader,
                OneSection},
    KnownLayout{"Dexcom Clarity (Deutsch)", ClarityGermanColumns, ClarityGermanKinds,
                DateOrder::Open, AlwaysHeader, OneSection},
    KnownLayout{"glucometerutils", GlucometerutilsColumns, GlucometerutilsKinds, DateOrder::Open,
                GlucometerutilsImpliedHeader, OneSection},
    KnownLayout{"Nightscout entries", NightscoutColumns, NightscoutKinds, DateOrder::Open,
                NightscoutImpliedHeader, OneSection},
    KnownLayout{"Tidepool", TidepoolColumns, TidepoolKinds, DateOrder::Open, AlwaysHeader,
                OneSection},
    KnownLayout{"xDrip+", XDripColumns, NoKinds, DateOrder::DayFirst, AlwaysHeader, OneSection},
    KnownLayout{"Diabetes Pilot", DiabetesPilotColumns, DiabetesPilotKinds, DateOrder::Open,
                AlwaysHeader, OneSection},
    KnownLayout{"Medtronic CareLink", CareLinkColumns, CareLinkKinds, DateOrder::Open, AlwaysHeader,
                CareLinkSection},
    KnownLayout{"Medtronic CareLink (Paradigm)", CareLinkParadigmColumns, CareLinkParadigmKinds,
                DateOrder::Open, AlwaysHeader, OneSection},
    KnownLayout{"Glooko CGM", GlookoCgmColumns, NoKinds, DateOrder::Open, AlwaysHeader, OneSection},
    KnownLayout{"Glooko BG", GlookoBgColumns, NoKinds, DateOrder::Open, AlwaysHeader, OneSection},
    KnownLayout{"Glooko bolus", GlookoBolusColumns, NoKinds, DateOrder::Open, AlwaysHeader,
                OneSection},
    KnownLayout{"Glooko basal", GlookoBasalColumns, NoKinds, DateOrder::Open, AlwaysHeader,
                OneSection},
    KnownLayout{"Glooko CGM (Deutsch)", GlookoGermanCgmColumns, NoKinds, DateOrder::Open,
                AlwaysHeader, OneSection},
    KnownLayout{"Glooko BG (Deutsch)", GlookoGermanBgColumns, NoKinds, DateOrder::Open,
                AlwaysHeader, OneSection},
    KnownLayout{"Glooko bolus (Deutsch)", GlookoGermanBolusColumns, NoKinds, DateOrder::Open,
                AlwaysHeader, OneSection},
    KnownLayout{"Glooko basal (Deutsch)", GlookoGermanBasalColumns, NoKinds, DateOrder::Open,
                AlwaysHeader, OneSection},
    KnownLayout{"mySugr", MySugrColumns, NoKinds, DateOrder::Open, AlwaysHeader, OneSection},
    KnownLayout{"CONTOUR DIABETES app", ContourColumns, NoKinds, DateOrder::Open, AlwaysHeader,
                OneSection},
    KnownLayout{"Tandem", TandemColumns, TandemKinds, DateOrder::Open, AlwaysHeader, OneSection},
};

constexpr std::array GeneralKinds{
    KindName{"sensor", Kind::Sensor},     KindName{"cgm", Kind::Sensor},
    KindName{"egv", Kind::Sensor},        KindName{"sgv", Kind::Sensor},
    KindName{"cbg", Kind::Sensor},        KindName{"historic", Kind::Sensor},
    KindName{"scan", Kind::Sensor},       KindName{"meter", Kind::Meter},
    KindName{"bg", Kind::Meter},          KindName{"glucose", Kind::Meter},
    KindName{"strip", Kind::Meter},       KindName{"smbg", Kind::Meter},
    KindName{"mbg", Kind::Meter},         KindName{"fingerstick", Kind::Meter},
    KindName{"calibration", Kind::Meter}, KindName{"insulin", Kind::Dose},
    KindName{"bolus", Kind::Dose},        KindName{"dose", Kind::Dose},
    KindName{"medication", Kind::Dose},   KindName{"basal", Kind::Basal},
    KindName{"carbs", Kind::Carbs},       KindName{"carbohydrates", Kind::Carbs},
    KindName{"food", Kind::Carbs},        KindName{"meal", Kind::Carbs},
};

}  // namespace

std::span<const KnownLayout> KnownLayouts() {
    return Layouts;
}

std::span<const KindName> GeneralKindNames() {
    return GeneralKinds;
}

}  // namespace glu::import
