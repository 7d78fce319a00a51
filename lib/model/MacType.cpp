/*
 * Builds and searches the model catalogue and band table held in the two globals, and maps a band
 * code to a model. Both globals must be set and filled by FillBandTable and FillModelCatalogue
 * before any lookup: ModelOfBandCode, ModelInfoOfBandCode and StartModelInfo dereference both
 * lists and the model they find.
 */
#include "MacType.h"

#include "lib/model/RadioDocument.h"

TMacList *myMacList = nullptr;
TFrqList *myFrqList = nullptr;

TMacType::TMacType(const QString &code, int channelCount, const QString &name)
    : Code(code), Name(name), ChannelCount(channelCount)
{
}

void TMacType::SetFreqRange(double lowest, double highest)
{
    MinFreq = lowest;
    MaxFreq = highest;
}

void TMacType::AddBand(const QString &text)
{
    Bands.append(text);
}

void TMacType::SetDefaultBand(const QString &text)
{
    DefaultBand = text;
}

void TMacList::Add(std::unique_ptr<TMacType> model)
{
    m_models.push_back(std::move(model));
}

const TMacType *TMacList::ByIndex(int i) const
{
    // An index out of range, negative included, gives nullptr instead of reaching into the vector.
    return i >= 0 && i < Count() ? m_models[size_t(i)].get() : nullptr;
}

const TMacType *TMacList::FindByName(const QString &name) const
{
    for (const auto &m : m_models)
        if (m->Name == name)
            return m.get();
    return nullptr;
}

const TMacType *TMacList::FindByCode(const QString &code) const
{
    for (const auto &m : m_models)
        if (m->Code == code)
            return m.get();
    return nullptr;
}

const TMacType *TMacList::FindByBand(const QString &band) const
{
    // A band no model lists, such as the 27 - 72MHz row, gives nullptr.
    for (const auto &m : m_models)
        if (m->Bands.contains(band))
            return m.get();
    return nullptr;
}

void TMacList::FillNames(QStringList &names) const
{
    names.clear();
    for (const auto &m : m_models)
        names.append(m->Name);
}

void TFrqList::AddBand(const QString &text, int code)
{
    m_rows.append({text, code});
}

int TFrqList::CodeOf(const QString &text) const
{
    for (const auto &r : m_rows)
        if (r.first == text)
            return r.second;
    // An unknown text takes the first row's code (253 with this table, the 27 - 72MHz row), or
    // FallbackBandCode when the table is empty.
    return m_rows.isEmpty() ? FallbackBandCode : m_rows.first().second;
}

QString TFrqList::TextOf(int code) const
{
    for (const auto &r : m_rows)
        if (r.second == code)
            return r.first;
    // An unknown code gives the fallback band text, even when the table is empty.
    return QString::fromLatin1(FallbackBandText);
}

void FillBandTable()
{
    static const struct
    {
        const char *text;
        int code;
    } rows[] = {
        {" 27 -  72MHz", 253}, {"136 - 150MHz", 241}, {"136 - 174MHz", 242}, {"150 - 174MHz", 240},
        {"216 - 223MHz", 243}, {"350 - 370MHz", 250}, {"350 - 390MHz", 251}, {"370 - 390MHz", 252},
        {"400 - 420MHz", 248}, {"400 - 470MHz", 247}, {"440 - 480MHz", 249}, {"450 - 470MHz", 244},
        {"450 - 490MHz", 245}, {"470 - 650MHz", 246},
    };
    // Clearing first lets a second call rebuild the table instead of appending duplicate rows.
    myFrqList->Clear();
    for (const auto &r : rows)
        myFrqList->AddBand(QString::fromLatin1(r.text), r.code);
}

void FillModelCatalogue()
{
    // Both model names begin with the Title of a default TModelInfo, followed by (UHF) or (VHF).
    const QString title = TModelInfo().Title;
    myMacList->Clear();

    auto uhf = std::make_unique<TMacType>(QStringLiteral("6105"), 16, title + QStringLiteral("(UHF)"));
    uhf->SetFreqRange(300, 650);
    for (const char *b : {"350 - 370MHz", "350 - 390MHz", "370 - 390MHz", "400 - 420MHz", "400 - 470MHz",
                          "440 - 480MHz", "450 - 470MHz", "450 - 490MHz", "470 - 650MHz"})
        uhf->AddBand(QString::fromLatin1(b));
    uhf->SetDefaultBand(QStringLiteral("450 - 470MHz"));
    myMacList->Add(std::move(uhf));

    auto vhf = std::make_unique<TMacType>(QStringLiteral("5105"), 16, title + QStringLiteral("(VHF)"));
    vhf->SetFreqRange(67, 300);
    for (const char *b : {"136 - 150MHz", "136 - 174MHz", "150 - 174MHz", "216 - 223MHz"})
        vhf->AddBand(QString::fromLatin1(b));
    vhf->SetDefaultBand(QStringLiteral("150 - 174MHz"));
    myMacList->Add(std::move(vhf));
}

TModelBand ModelOfBandCode(int bandCode)
{
    TModelBand m;
    m.Band = myFrqList->TextOf(bandCode);
    m.Model = myMacList->FindByBand(m.Band);
    // Code 253 names the 27 - 72MHz band, which no model lists, so it falls through to 440 -
    // 480MHz and the UHF model.
    if (!m.Model) {
        m.Band = QString::fromLatin1(FallbackBandText);
        m.Model = myMacList->FindByBand(m.Band);
    }
    return m;
}

namespace {

TModelInfo infoOf(const TMacType *model, const QString &band)
{
    TModelInfo info;
    info.CurMacType = model;
    info.ModelName = model->Name;
    info.ModelCode = model->Code;
    info.ModelMaxFreq = model->MaxFreq;
    info.ModelMinFreq = model->MinFreq;
    info.ChannelCount = model->ChannelCount;
    info.BandText = band;
    const TBandLimits l = ParseBandLimits(band);
    info.BandMinFreq = l.min;
    info.BandMaxFreq = l.max;
    return info;
}

} // namespace

TModelInfo ModelInfoOfBandCode(int bandCode)
{
    const TModelBand named = ModelOfBandCode(bandCode);
    return infoOf(named.Model, named.Band);
}

TModelInfo StartModelInfo()
{
    // Code 0 is not in the table, so it yields the fallback band's model (UHF); that model's own
    // default band, 450 - 470MHz, then replaces the band.
    const TMacType *model = ModelOfBandCode(0).Model;
    return infoOf(model, model->DefaultBand);
}

TBandLimits ParseBandLimits(const QString &text)
{
    TBandLimits l;
    const int p = text.indexOf(u'-');
    if (p < 0)
        return l;
    l.min = text.left(p).trimmed().toDouble();
    QString rest = text.mid(p + 1);
    const int q = rest.indexOf(QLatin1String("MHz"));
    if (q >= 0)
        rest = rest.left(q);
    l.max = rest.trimmed().toDouble();
    return l;
}
