#pragma once
// The wide-to-narrow ratio of the symbology options pages: eight ratios from 1.75:1 to 4:1. A ratio that is
// none of them selects nothing and stays as it is until the user picks one.

#include <QComboBox>

namespace fw {
class DataExchange;
}

class CRatioCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CRatioCombo(QWidget* parent = nullptr);

    float GetRatio() const { return ratio_; }
    void SetRatio(float ratio);

private:
    float ratio_ = 3.0f;
};

// Loading shows the ratio (the mixed marker selects nothing); saving takes the combo's ratio, or keeps the
// marker while nothing was picked.
void DDX_RatioCombo(fw::DataExchange& dx, int id, float& ratio);
