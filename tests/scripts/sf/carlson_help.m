help ellint_RC
help ellint_RD
help ellint_RF
help ellint_RJ
