help gegenpoly
help hermite
help hermite_deriv
help hermite_prob
help hermite_prob_deriv
help laguerre
