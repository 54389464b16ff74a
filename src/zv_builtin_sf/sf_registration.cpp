// The library's builtins: one row each, in the order they register (airy first, zeta last);
// they are withdrawn in the reverse order when the library is unloaded. A row without an entry
// is a builtin still to come and registers nothing.
#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/library_path.hpp>

#include "sf_builtins.hpp"
#include "sf_table.hpp"
#include "sf_text.hpp"

namespace zelv::sf {

namespace {

// Each help is a message id as well as a text: one changed character, even the leading newline or
// a run of spaces, no longer matches its catalogue entry, and the Chinese is then shown
// untranslated. Adjacent literals join into a single id, so edit the text and the catalogue
// together.
constexpr char airy_help[] =
    "\nresult=airy(x):\n"
    "    x为double矩阵，计算Ai(z)\n"
    "result=airy(k,x):\n"
    "    k为标量，x为double矩阵\n"
    "    k=0,计算Ai(x)\n"
    "    k=1,计算Ai(x)的导数\n"
    "    k=2,计算Bi(x)\n"
    "    k=3,计算Bi(x)的导数\n"
    "result=airy(k,x,scale):\n"
    "    scale=0, 计算airy(k,x)\n"
    "    scale=1, 计算scaled airy(k,x)\n";

// k has the same codes as in airy but picks the function whose zeros are wanted: k=0, n=1 is the
// first zero of Ai, about -2.3381.
constexpr char airyzero_help[] =
    "\nresult=airyzero(k,n)\n"
    "        计算第airy函数的第n个零点\n"
    "        k=0,1,2,3\n"
    "        k=0时计算Ai(x)的零点\n"
    "        k=1时计算Ai(x)的导数的零点\n"
    "        k=2时计算Bi(x)的零点\n"
    "        k=3时计算Bi(x)的导数的零点\n";

// For real n and positive x, H1 is J + iY and H2 is J - iY, so k=2 gives the complex conjugate of
// k=1.
constexpr char besselh_help[] =
    "\nbesseh function\n"
    "result=besselh(n,x):\n"
    "  x为double矩阵，n为double标量，计算汉克尔函数H1_n(x)\n"
    "result=besselh(n,k,x):\n"
    "  x为double矩阵，n为double标量，k为int32标量，\n"
    "  k=1,计算汉克尔函数H1_n(x)\n"
    "  k=2,计算汉克尔函数H2_n(x)\n";

// The scaled form stays finite where I_n overflows: I_0(800) is beyond double, while
// exp(-800)*I_0(800) is about 0.0141.
constexpr char besseli_help[] =
    "\nbesseli function\n"
    "besseli(x):\n"
    "  x为double矩阵,计算I_0(x)\n"
    "besseli(n,x):\n"
    "  n为double标量，x为double矩阵，计算I_n(x)\n"
    "besseli(n,x,scale):\n"
    "  n为double标量，x为double矩阵，scale为int32标量\n"
    "  scale=0,计算besseli(n,x)\n"
    "  scale=1,计算I_n(x)且scale为exp(-abs(x))\n";

constexpr char besselj_help[] =
    "\nbesselj 第一类贝塞尔函数\n"
    "\n"
    "    y = besselj(n,x) 计算实数数组 x 中的每个元素的第一类贝塞尔函数 Jv(x)。\n"
    "    其中实数 n 表示第一类贝塞尔函数的阶，两参数支持高维数组输入。\n";

constexpr char besseljzero_help[] =
    "\nresult=besseljzero(nu,n)            \n"
    "    计算bessel函数Jnu的第n个零点。nu为不小于零的实数，n为不小于零的整数数组。\n";

// The factor is exp(x) here, not exp(-abs(x)) as for besseli, because K_n decays: near x=800 the
// unscaled value underflows to 0.
constexpr char besselk_help[] =
    "\nbesselk function\n"
    "besselk(n,x):\n"
    "  n为double标量，x为double矩阵，计算K_n(z)\n"
    "besselk(n,x,scale):\n"
    "  n为double标量，x为double矩阵，scale为int32标量\n"
    "  scale=0, 计算k_n(x)\n"
    "  scale=1, 计算K_n(x)且scale为exp(x)\n";

constexpr char bessely_help[] =
    "\nbessely function\n"
    "bessely(n,x):\n"
    "  n为double标量，x为double矩阵，计算Y_n(x)\n";

// For whole numbers B(a,b) = (a-1)!(b-1)!/(a+b-1)!, so B(2,3) = 1*2/24, about 0.0833.
constexpr char beta_help[] =
    "\nbeta(a,b):\n"
    "  计算beta函数B(a,b)\n";

// With W=1 the lower integral is X^Z: betainc(0.5,2,1) is 0.25 and its upper tail 0.75. Asking for
// the upper tail directly avoids the cancellation of 1 - lower when lower is near 1.
constexpr char betainc_help[] =
    "\nbetainc 不完全 beta 函数\n\n"
    "    I = betainc(X,Z,W) 为数组 X、Z 和 W 的相应元素计算不完全 beta 函数。\n"
    "    X 的元素必须位于闭区间 [0,1] 中。数组 Z 和 W 必须是非负实数。所有数组的大小必须相同，或者任一数组为标量。\n\n"
    "    I = betainc(X,Z,W,tail) 指定不完全 beta 函数的尾部。可以取为：\n"
    "    - 'lower'(默认值), 计算 0 至 x 的积分。\n"
    "    - 'upper', 计算 x 至 1 的积分。\n"
    "    它们具有关系：1-betainc(X,Z,W) = betainc(X,Z,W,'upper')。\n";

// Undoes betainc for the same tail: Y=0.25, Z=2, W=1 gives X=0.5, and so does Y=0.75 with the
// upper tail. The full-width brackets, commas and quotes belong to the message id.
constexpr char betaincinv_help[] =
    "\n"
    " betaincinv 逆不完全贝塔函数。\n"
    "    X = betaincinv（Y，Z，W） 计算Y、Z 和 W 的对应元素，\n"
    "    使得 Y = BETAINC（X，Z，W）。Y的元素必须在闭区间 [0，1]内，\n"
    "    Z和W的元素必须是非负数。Y、Z 和 W必须都是实数且矩阵维度相同（或\n"
    "    它们中的任何一个都可以是标量）。\n"
    "    \n"
    "    不完整的beta函数定义为\n"
    "    I_x（z，w） = 1./BETA（z，w） .*\n"
    "    \\int_0^x t.^（z-1） .* （1-t）.^（w-1） dt\n"
    "    \n"
    "    Betaincinv 使用牛顿法计算该函数的积分极限x。\n"
    " \n"
    "    X = betaincinv（Y，Z，W，TAIL） 指定不完全beta函数的tail。 \n"
    "    选择为“lower”（默认值）以使用从 0 到\n"
    "    X或“upper”使用从x到1的积分。 这两个选择\n"
    "    关系如下：\n"
    " \n"
    "    betaincinv（Y，Z，W，'upper'） = betaincinv（1-Y，Z，W，'lower'）\n"
    " \n"
    "    当Y接近0时，“upper”选项提供了一种计算 X 的方法比从1中减去Y准确。\n"
    "\n"
    "    支持的class:\n"
    "        single, double\n"
    "\n"
    "    See also betainc, beta, betaln。\n";

// RC is the case RF(x,y,y), so equal arguments give 1/sqrt(x): RC(4,4) = 0.5.
constexpr char ellint_RC_help[] =
    "\nellint_RC(x,y):\n"
    "    x,y为实矩阵\n"
    "    计算不完全椭圆积分RC(x,y)\n";

constexpr char ellint_RD_help[] =
    "\nellint_RD(x,y,z):\n"
    "  x,y,z为实矩阵\n"
    "  计算不完全椭圆积分RD(x,y,z)\n";

constexpr char ellint_RF_help[] =
    "\nellint_RF(x,y,z):\n"
    "    x,y,z为实矩阵\n"
    "    计算不完全椭圆积分RF(x,y,z)\n";

// RD is the case p=z of this integral: RJ(x,y,z,z) = RD(x,y,z), which at 4,4,4 is 4^(-3/2) =
// 0.125.
constexpr char ellint_RJ_help[] =
    "\nellint_RJ(x,y,z,p):\n"
    "  x,y,z,p为实数矩阵，只支持single和double类型\n"
    "  计算不定椭圆积分RJ\n";

// The gamma family.
constexpr char betaln_help[] =
    "\nbetaln function\n"
    "betaln(z,w):\n"
    "  z，w为非负实矩阵。计算log(beta(z,w))\n";

// In double, gamma(171) = 170! is about 7.26e306 and still fits, while 171! does not.
constexpr char gamma_help[] =
    "\nY = gamma(X):\n"
    "    X为double或single实矩阵，逐元素计算伽马函数Γ(X)，结果与X同类型、同维数。\n"
    "    注意：X 取非正整数或大于 171 时，统一返回 Inf。\n";

// The logarithm stays finite where gamma overflows: gammaln(172) is about 711.7.
constexpr char gammaln_help[] =
    "\nY = gammaln(A):\n"
    "    A为非负的double或single实矩阵，逐元素计算log(gamma(A))，结果与A同类型、同维数。\n";

// Γ*(x) is Γ(x) divided by sqrt(2π) x^(x-1/2) e^(-x), its leading Stirling term, so it tends to 1
// for large x; Γ*(1) is about 1.0844.
constexpr char gammastar_help[] =
    "\ngammastar(x):\n"
    "    x为实矩阵，x>0\n"
    "    计算正则化伽马函数Γ*(x)\n";

constexpr char choose_help[] =
    "\nchoose(n,m):\n"
    "    n,m为整数矩阵\n"
    "    计算组合系数，从n中选择m个的组合个数\n";

// The natural logarithm of what choose returns: for n=5, m=2 that is log(10), about 2.3026.
constexpr char lnchoose_help[] =
    "\nlnchoose(n,m):\n"
    "    n,m为整数矩阵\n"
    "    计算C_n^m的组合的对数\n";

// With a=3, x=2 the symbol is Γ(5)/Γ(3) = 24/2 = 12, that is 3*4; pochrel then gives (12-1)/2 =
// 5.5.
constexpr char poch_help[] =
    "\npoch(a,x):\n"
    "    a，x为实矩阵\n"
    "    计算Pochhammer符号(a)_x = Γ(a+x)/Γ(a)\n";

constexpr char lnpoch_help[] =
    "\nlnpoch(a,x):\n"
    "    a，x为实矩阵\n"
    "    计算Pochhammer符号的对数\n";

constexpr char pochrel_help[] =
    "\npochrel(a,x):\n"
    "    a,x为实矩阵\n"
    "    计算相对Pochhammer符号((a)_x -1)/x\n";

constexpr char taylorcoeff_help[] =
    "\ntaylorcoeff(n,x):\n"
    "    n为整数矩阵，x为实数矩阵\n"
    "    计算泰勒级数展开的系数x^n/n!\n";

// k selects the step of the product: n=7 gives 5040 for k=1 and 7*5*3*1 = 105 for k=2. lnfact uses
// the same codes.
constexpr char fact_help[] =
    "\nfact(k,n):\n"
    "    k为整数，n为整数矩阵\n"
    "    k=1,计算阶乘n!\n"
    "    k=2, 计算n!!\n";

constexpr char lnfact_help[] =
    "\nlnfact(k,n):\n"
    "    k为整数，n为整数矩阵\n"
    "    k=1,计算log(n!)\n"
    "    k=2,计算log(n!!)\n";

// With A=1 the lower tail is 1-exp(-X): X=1 gives about 0.6321, and the upper tail the remaining
// 0.3679. gammaincinv leads either value back to X=1 when given the matching tail.
constexpr char gammainc_help[] =
    "\ngammainc 不完全gamma函数。\n"
    "  Y = gammainc（X，A） 对X和A的相应元素计算不完全伽马函数\n"
    "     A 的元素必须是非负的。X 和 A 必须是实数且大小相同（或者可以是标量）。\n"
    "  Y = gammainc（X，A，TAIL） 指定不完整伽玛函数的tail，\n"
    "     X 非负。 选择为“lower”（默认值）以计算\n"
    "    从 0 到 X 的积分，或“upper”计算从 X 到无穷大的积分。\n";

constexpr char gammaincinv_help[] =
    "\ngammaincinv 不完全gamma函数的逆函数。\n"
    "  X = gammaincinv（Y，A） 对Y和A的相应元素求X，使 gammainc（X，A） = Y。\n"
    "     Y 的元素必须在闭区间 [0,1] 内，A 的元素必须是非负的。\n"
    "     Y 和 A 必须是实数且大小相同（或者可以是标量）。\n"
    "  X = gammaincinv（Y，A，TAIL） 指定不完全伽马函数的tail，\n"
    "     选择为“lower”（默认值）或“upper”。\n"
    "  支持的类型：double、single。\n";

// The orthogonal polynomials.
constexpr char gegenpoly_help[] =
    "\ngegenpoly(n,lambda,x):\n"
    "    n为整数矩阵，lambda、x为实矩阵\n"
    "    计算Gegenbauer多项式C_n^\\lambda(x)\n";

// These are the physicists' polynomials, H_2(x) = 4x^2-2; the hermite_prob family uses He_2(x) =
// x^2-1. At x=1 they give 2 and 0, so the two families cannot stand in for each other.
constexpr char hermite_help[] =
    "\nhermite(n,x):\n"
    "    n为整数矩阵，x为实矩阵\n"
    "    计算hermite多项式H_n(x)\n";

constexpr char hermite_deriv_help[] =
    "\nhermite_deriv(m,n,x):\n"
    "    m,n为整数矩阵，x为实矩阵\n"
    "    计算hermite多项式H_n(x)的m阶导数\n";

// Unlike H_n, ψ_n carries the Gaussian factor and the normalisation: ψ_0(0) = π^(-1/4), about
// 0.7511.
constexpr char hermite_func_help[] =
    "\nhermite_func(n,x):\n"
    "    n为整数矩阵，x为实矩阵\n"
    "    计算hermite函数\\psi_n(x)\n";

constexpr char hermite_func_deriv_help[] =
    "\nhermite_func_deriv\n";

constexpr char hermite_func_series_help[] =
    "\nhermite_func_series(n,x,a):\n"
    "    n为整数数组，a为实数组，x为实矩阵，n的维度要与a的维度相同\n"
    "    计算\\sum_{j=0}^n a_j \\psi_j(x)\n";

constexpr char hermite_func_zero_help[] =
    "\nhermite_func_zero(n,s):\n"
    "    n，s为整数矩阵\n"
    "    计算hermite函数\\psi_n(x)的第s个零点\n";

// n counts the coefficients and is not the highest degree: a=[1,2] needs n=2 and sums He_0 +
// 2*He_1, which is 3 at x=1. hermite_series counts the same way and gives 1 + 2*2 = 5 there.
constexpr char hermite_prob_series_help[] =
    "\nhermite_prob_series(n,x,a):\n"
    "    n为整数，a为实数组，x为实矩阵，n要等于a的元素个数\n"
    "    计算\\sum_{j=0}^{n-1} a_j H_{e_j}(x)\n";

constexpr char hermite_prob_zero_help[] =
    "\nhermite_prob_zero(n,s):\n"
    "    n,s为整数矩阵\n"
    "    计算probabilist hermite多项式H_{e_n}(x)的第s个零点\n";

constexpr char hermite_series_help[] =
    "\nhermite_series(n,x,a):\n"
    "    n为整数，a为实数组，x为实矩阵，n要等于a的元素个数\n"
    "    计算\\sum_{j=0}^{n-1} a_j H_j(x)\n";

constexpr char hermite_zero_help[] =
    "\nhermite_zero(n,s):\n"
    "    n,s为整数矩阵\n"
    "    计算hermite多项式H_n(x)的第s个零点\n";

constexpr char hermite_prob_help[] =
    "\nhermite_prob(n,x):\n"
    "    n为实数矩阵，x为实矩阵\n"
    "    计算probabilist hermite多项式H_{e_n}(x)\n";

constexpr char hermite_prob_deriv_help[] =
    "\nhermite_prob_deriv(m,n,x):\n"
    "    m，n为整数矩阵，x为实矩阵\n"
    "    计算probabilist hermite 多项式H_{e_n}(x)的m阶导数\n";

constexpr char conicalP_help[] =
    "\nconicalP(mu,lambda,x):\n"
    "    mu是整数矩阵，lambda、x为实矩阵\n"
    "    计算\n";

constexpr char conicalP_cyl_reg_help[] =
    "\nconicalP_cyl_reg(m,lambda,x):\n"
    "    m为整数标量，lambda为实标量，x为实矩阵\n"
    "    计算regular Cylindrical Conical函数 P^{-m}_{-1/2+i\\lambda}(x)\n"
    "    x>-1, m>=-1\n";

constexpr char conicalP_sph_reg_help[] =
    "\nconicalP_sph_reg(l,lambda,x):\n"
    "    l是整数标量，lambda是实标量，x是实矩阵\n"
    "    计算regular spherical conical函数P^{-1/2-l}_{-1/2+i\\lambda}(x)\n"
    "    x>-1, l>=-1\n";

// The order m is no argument: each element of X yields n+1 values, one for each m from 0 to n, so
// n=2 gives three.
constexpr char legendre_help[] =
    "\nlegendre 计算联合勒让得函数。\n"
    "\n"
    "    legendre(n,X) 为 X 中的每个元素计算阶数为 n、级数为 m = 0, 1, ..., n 时的联合勒让德函数。\n"
    "\n"
    "    legendre(n,X,norm) 计算联合勒让德函数的归一化版本。使用 norm 指定归一化版本，可选为\n"
    "    - \"unnorm\", 不使用 norm\n"
    "    - \"sch\", 计算 schmidt semi-normalized 联合勒让得函数\n"
    "    - \"norm\"，计算 fully normalized 联合勒让得函数\n"
    "    - \"sph\"，计算球谐联合勒让得函数\n";

constexpr char legendre_H3d_help[] =
    "\nlegendre_H3d(l,lambda,eta):\n"
    "    l为整数标量，lambda、eta为实矩阵\n"
    "    计算三维双曲空间中的laplace算符的径向本征函数L_l^{H3d}(lambda,eta)\n"
    "    l>=0, eta>=0\n";

constexpr char legendre_P_help[] = "\nlegendre_P\n";

constexpr char legendre_Q_help[] = "\nlegendre_Q\n";

constexpr char hyperg_0F1_help[] = "\nhyperg_0F1(c,x):\n    c,x为实矩阵\n    计算超几何函数_0F_1(x)\n";
constexpr char hyperg_1F1_help[] = "\nhyperg_1F1(a,b,x):\n    a,b,x为实矩阵\n    计算合流超几何函数_1F_1(a,b,x)\n";
constexpr char hyperg_2F0_help[] = "\nhyperg_2F0(a,b,x):\n    a,b,x为实矩阵\n    计算超几何函数{}_2F_0(a,b,x)\n";
// A handy check is 2F1(1,1,2,x) = -log(1-x)/x, about 1.3863 at x=0.5.
constexpr char hyperg_2F1_help[] =
    "\nhyperg_2F1(a,b,c,x):\n    a,b,c,x为浮点矩阵，只能为double或single\n    计算高斯超几何函数{}_2F_1(a,b,c,x)\n";
constexpr char hyperg_2F1_renorm_help[] = "\nhyperg_2F1_renorm\n";
constexpr char hyperg_U_help[] = "\nhyperg_U(a,b,x):\n    a,b,x为实矩阵\n    计算合流超几何函数U(a,b,x)\n";

constexpr char laguerre_help[] =
    "\nlaguerre(n,a,x):\n"
    "    n为非负整数矩阵，a,x为实矩阵且a>-1\n"
    "    计算laguerre多项式L_n^a(x)\n";

// The digamma family, synchrotron and transport.
constexpr char psi_help[] =
    "\npsi Psi函数\n"
    "  Y=psi(X) 对X中的每个元素应用psi函数。X必须为正实数。Y的维度与X的维度相同。\n"
    "  Y = psi（K，X） 计算X元素处psi的K次导数。\n"
    "    对于实整数值标量K，SIZE（Y）与SIZE（X）相同。\n"
    "    psi（0，X）是二伽玛函数，psi（1，X）是三伽马函数，\n"
    "    psi（2，X）是四伽马函数。\n";

// The same function as psi(1,x) and psi_n(1,x); at x=1 it is π^2/6, about 1.6449.
constexpr char psi_1_help[] =
    "\npsi_1(x):\n"
    "    x为实矩阵\n"
    "    计算trigamma函数\\psi'(x)\n";

constexpr char psi_1piy_help[] =
    "\npsi_1piy(y):\n"
    "    y为实矩阵\n"
    "    计算digamma函数Re[\\psi(1+iy)]\n";

constexpr char psi_n_help[] =
    "\npsi_n(n,x):\n"
    "    n为整数矩阵，x为实矩阵，x>0,n>=0\n"
    "    计算\\psi^{(n)}(x)\n";

// k is compared with the values of synchrotron_functions, which start at 1: k=2 takes row 2-1 = 1,
// and another value ends in argument_error.
constexpr char synchrotron_help[] =
    "\nsynchrotron(k,x):\n"
    "    k为整数，x为实矩阵\n"
    "    k=1,计算first synchrotron函数\n"
    "    k=2,计算second synchrotron函数\n";

// The table starts at 2, so n=5 takes row 5-2 = 3 of transport_functions. A new order needs its
// row there as well as its line here.
constexpr char transport_help[] =
    "\ntransport(n,x):\n"
    "    n为整数，x为实矩阵\n"
    "    n=2, 计算transport函数J(2,x)\n"
    "    n=3, 计算transport函数J(3,x)\n"
    "    n=4, 计算transport函数J(4,x)\n"
    "    n=5, 计算transport函数J(5,x)\n";

// The zeta functions.
constexpr char eta_help[] =
    "\neta(s):\n"
    "    s为实矩阵\n"
    "    计算eta函数\\eta(s)\n";

// With q=1 this is the Riemann function: hzeta(2,1) = zeta(2), about 1.6449.
constexpr char hzeta_help[] =
    "\nhzeta(s,q):\n"
    "    s、q为实矩阵\n"
    "    计算Hurwitz zeta函数\\zeta(s,q)\n"
    "    s>1,q>0\n";

constexpr char zeta_help[] =
    "\nzeta(s):\n"
    "    s为实矩阵\n"
    "    计算黎曼zeta函数\\zeta(s)\n"
    "    s不等于1\n";

// Elliptic integrals in Legendre's form, Jacobi functions, Debye, Wigner, clausen, dawson,
// dilog and the quasi-random points.
constexpr char clausen_help[] =
    "\nresult=clausen(x) clausen function\n";

constexpr char dawson_help[] =
    "\nresult=dawson(x):\n"
    "    计算x的dawson积分。\n";

constexpr char dilog_help[] =
    "\nresult=dilog(x):\n"
    "    x可以是实数也可以是复数\n"
    "    dilogarithm function of x\n";

constexpr char debye_help[] =
    "\nresult=debye(n,x):\n"
    "    n 为从1到6取值的整数\n"
    "    x 为大于0的实数\n"
    "    计算第n阶debye函数\n";

// The arguments are doubled so that half-integer spins can be given as integers: ja=1 stands for
// spin 1/2, ja=2 for spin 1. The backslash that ends the first line is part of the id.
constexpr char wigner_3j_help[] =
    "\nresult=wigner_3j(ja,jb,jc,ma,mb,mc)\\\n"
    "        计算wigner-3j函数，参数为ja/2,jb/2,jc/2,ma/2,mb/2,mc/2\n";

constexpr char wigner_6j_help[] =
    "\nresult=wigner_6j(ja,jb,jc,jd,je,jf)\n"
    "        计算wigner-6j函数，参数为ja/2,jb/2,jc/2,jd/2,je/2,jf/2\n";

constexpr char wigner_9j_help[] =
    "\nresult=wigner_9j(ja,jb,jc,jd,je,jf,jg,jh,ji)        \n"
    "    计算wigner-9j函数，参数为ja/2,jb/2,jc/2,jd/2,je/2,jf/2,jg/2,jh/2,ji/2\n";

// The argument count picks the form: none reads the state, one restores it, two draw points. A
// state saved by the first form can be handed to the second to repeat a sequence from that place.
constexpr char mx_computeQuasiRand_help[] =
    "\nmx_computeQuasiRand 生成拟随机数序列。\n"
    "\n"
    "    A = mx_computeQuasiRand() 返回当前拟随机数生成器的状态 A。\n"
    "\n"
    "    mx_computeQuasiRand(A) 将当前拟随机数生成器的状态设置为 A。\n"
    "\n"
    "    C = mx_computeQuasiRand(numPts, dims) 生成一个总数为 numPts，维度为 dims 的拟随机数序列 C。\n"
    "\n"
    "    注意：目前支持以下 4 种拟随机数序列生成器，默认是 sobol 拟随机数序列生成器。\n"
    "    具体可以参考 https://www.gnu.org/software/gsl/doc/html/qrng.html\n"
    "    - sobol\n"
    "    - halton\n"
    "    - reversehalton\n"
    "    - niederreiter_2\n";

constexpr char ellint_D_help[] =
    "\nresult=ellint_D(phi,m):\n"
    "    计算elliptic不完全积分D(phi,m)\n";

constexpr char ellint_E_help[] =
    "\nresult=ellint_E(phi,m):\n"
    "    计算elliptic不完全积分E(phi,m)\n";

constexpr char ellint_F_help[] =
    "\nresult=ellint_F(phi,m):\n"
    "    elliptic 不完全积分F(phi,m) \n";

constexpr char ellint_P_help[] =
    "\nresult=ellint_P(phi,m,n):\n"
    "    计算elliptic不完全积分Pi(phi,m,n)\n";

constexpr char ellipP_help[] =
    "\nresult=ellipP(m,n):\n"
    "  计算完全elliptic积分Pi(m,n)\n\n";

// The output count decides what is returned, so E needs the two-output form. At M=0 both integrals
// are π/2.
constexpr char ellipke_help[] =
    "\nelliptic integral\n"
    "[k]=ellipke(M):\n"
    "  M为double矩阵，计算第一类elliptic完全积分\n"
    "[k,E]=ellipke(M):\n"
    "  M为double矩阵，计算第一类和第二类elliptic完全积分\n\n";

// M=0 reduces the three outputs to sin(U), cos(U) and 1, a quick check of their order.
constexpr char ellipj_help[] =
    "\nJacobi 椭圆函数\n"
    "[SN,CN,DN]=ellipj(U,M):\n"
    "  U,M为double矩阵，分别接计算jacobi椭圆函数SN,CN,DN\n";
// Normal tails, exponential and trigonometric integrals, Fermi-Dirac, Lambert W and Mathieu.
constexpr char erf_Q_help[] =
    "\nerf_Q(x):\n"
    "    x为实矩阵，计算高斯概率函数Q(x)=(1/\\sqrt{2\\pi})\\int_x^{\\infty}\\exp(-t^2/2)dt\n";

constexpr char erf_Z_help[] =
    "\nerf_Z(x):\n"
    "    x为实矩阵，计算高斯密度函数\n";

// The hazard is the density over the upper tail, erf_Z(x)/erf_Q(x): at 0 it is 0.3989/0.5, about
// 0.7979.
constexpr char hazard_help[] =
    "\nhazard(x):\n"
    "    x为实矩阵，计算正态分布的风险函数\n";

constexpr char Chi_help[] =
    "\nChi 双曲余弦积分函数\n\n"
    "    y = Chi(x) 返回双曲余弦积分函数计算值，积分公式为：\n"
    "    Chi(x) = Re[\\gamma_{E} + log(x) + \\int_{0}^{x}(cosh(t)-1)/t dt]，\n"
    "    其中 \\gamma_{E} 是欧拉常数，x 为实矩阵（支持高维）。\n\n"
    "    提示：该函数只会输出双曲余弦积分函数的实部，当输入参数为负数时，其虚部为 pi*i。\n"
    "        例如：\n"
    "            y = Chi(-1);\n"
    "            计算出：\n"
    "            y = 0.8379\n"
    "            y 实际值为 0.8379 + pi*i。\n";

constexpr char Ci_help[] =
    "\nCi 余弦积分函数\n\n"
    "    y = Ci(x) 返回余弦积分函数计算值，积分公式为：\n"
    "    Ci(x) = -\\int_x^{\\infty}cos(t)/t dt，\n"
    "    其中 x 为非负实数矩阵（支持高维）。\n\n"
    "    提示：若想计算 x 为负数的情况，则可使用 Ci(abs(x)) 计算实部，其虚部固定为 pi*i。\n"
    "        例如：\n"
    "            y = Ci(abs(-1));\n"
    "            可以计算出 x 的实部为：\n"
    "            y = 0.3374\n"
    "            y 实际值为 0.3374 + pi*i。\n";

constexpr char Ei_help[] =
    "\nEi(x):\n"
    "    x 为实矩阵，计算指数积分 Ei(x)\n";

constexpr char Ei_3_help[] =
    "\nEi_3(x):\n"
    "    x 为实矩阵，计算三阶指数积分 \\int_0^x dt \\exp(-t^3)\n";

constexpr char Shi_help[] =
    "\nShi  双曲正弦积分函数\n"
    "    y = Shi(x) 返回双曲正弦积分函数 Shi(x) = \\int_0^x sinh(t)/t dt 的值。输入 x 为实矩阵。\n";

constexpr char Si_help[] =
    "\nSi  正弦积分函数\n"
    "    y = Si(x) 计算正弦积分函数 Si(x) = \\int_0^x sin(t)/t dt 的值。输入 x 为实矩阵。\n";

constexpr char atanint_help[] =
    "\natanint  反正切积分函数\n"
    "    y = atanint(x) 计算反正切积分函数 atanint(x) = \\int_0^{x} arctan(t)/t dt 的值。输入 x 为实矩阵。\n";

// n is the numerator of the order, so n=-1 means F_{-1/2} and n=3 means F_{3/2}; whole orders
// belong to fermi_dirac_int.
constexpr char fermi_dirac_half_help[] =
    "\nfermi_dirac_half(n,x):\n"
    "    n为整数，x为实矩阵，计算fermi-dirac积分F_{n/2}(x)\n"
    "    n的取值为-1,1,3\n";

constexpr char fermi_dirac_inc0_help[] =
    "\nfermi_dirac_inc0(x,y):\n"
    "    x,y为实矩阵\n"
    "    计算不完全fermi-dirac积分F_0(x,y)\n";

constexpr char fermi_dirac_int_help[] =
    "\nfermi_dirac_int(j,x):\n"
    "    x为实矩阵，j为整数矩阵\n"
    "    计算完全fermi-dirac积分F_j(x)\n";

// Two real branches exist only for x from -1/e up to 0: at x=-0.1, k=0 gives about -0.1118 and
// k=-1 about -3.5772.
constexpr char lambert_w_help[] =
    "\nlambert_w(k,x):\n"
    "    k为整数，x为实矩阵\n"
    "    k=0,计算lambert W函数，W_0(x)\n"
    "    k=-1,计算lambert W函数，W_{-1}(x)\n";

constexpr char mathieu_McMs_help[] =
    "\nmathieu_McMs(k,j,n,q,x):\n"
    "    k、j、n为整数标量，q、x为实矩阵\n"
    "    k=0,计算第j种径向Mathieu函数Mc_n^{(j)}(q,x)\n"
    "    k=1,计算第j种径向Mathieu函数Ms_n^{(j)}(q,x)\n";

constexpr char mathieu_aq_help[] = "\nmathieu_aq\n";

constexpr char mathieu_sece_help[] =
    "\nmathieu_sece(k,n,q,x):\n"
    "    k、n为整数标量，q、x为实矩阵\n"
    "    k=0，计算Mathieu函数ce_n(q,x)\n"
    "    k=1，计算Mathieu函数se_n(q,x)\n";

// Each builtin's entry in the functions' library, by its place in the list.
enum class sf_builtin : int {
// Each enumerator takes its value from its place in ZV_SF_BUILTINS: the first is 0, the next 1.
// That value indexes the array exported by the functions' library, whose order must therefore
// match this list; inserting a builtin in the middle shifts the later ones, so both libraries must
// be built from the same list.
#define ZV_SF_PLACE(name, entry, help) entry,
    ZV_SF_BUILTINS(ZV_SF_PLACE)
#undef ZV_SF_PLACE
};

// The functions' library is opened when the first of the builtins runs: it and the numerical
// libraries it links (GSL among them) are then loaded, not at every start.
const BuiltinFunction* functions() {
    // The static's initialiser runs under the language's own guard, so concurrent first calls load
    // the library once. If it throws, the static stays uninitialised and the next builtin call
    // tries the load again.
    static const BuiltinFunction* const entries = [] {
        // The address of a function in this library tells path_beside_library which loaded file to
        // look beside; functions has internal linkage, so no symbol of another library can take
        // its place.
        const std::string path =
            path_beside_library(reinterpret_cast<const void*>(&functions), "libzv_sf_functions.so");
        // RTLD_LOCAL keeps the symbols of the numerical libraries from resolving references in
        // libraries loaded later. RTLD_NODELETE keeps the code mapped for the life of the process,
        // so the cached entries stay valid although the handle is not kept.
        void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        // A null handle must not reach dlsym, where glibc takes it as RTLD_DEFAULT and searches
        // the global scope. A failed load and an absent symbol both leave found null and share the
        // error below.
        void* found = handle ? dlsym(handle, "zv_sf_builtin_entries") : nullptr;
        if (!found) {
            // dlerror reports the latest failure and clears it, so it is read first and copied
            // into what before sf_text runs; it may also return null, which must not be appended
            // to a string.
            const char* why = dlerror();
            const std::string what = path + " - " + (why ? why : "");
            std::string text = sf_text("无法加载 %s");
            // A plain replacement, not a format call, so a percent sign in the path is harmless.
            // Each translation must keep the %s: without it find returns npos and replace throws
            // std::out_of_range in place of this message.
            text.replace(text.find("%s"), 2, what);
            throw std::runtime_error(text);
        }
        // dlsym gives the address of the symbol itself, so zv_sf_builtin_entries has to be the
        // array of entries, not a pointer variable that leads to one.
        return static_cast<const BuiltinFunction*>(found);
    }();
    return entries;
}

// A BuiltinFunction carries no context, so each builtin gets its own instantiation with its index
// fixed at compile time. Taking its address for a row does not load the functions' library; only a
// call does.
template <sf_builtin which>
void run(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    // Arguments and results go through by reference untouched. A failed load throws from
    // functions() before the entry is reached, so the caller sees it as an error of the builtin;
    // the third builtin of the list, for instance, calls element 2.
    functions()[static_cast<int>(which)](in, out);
}

// Built from the same list as sf_builtin, so a row's name, help and index cannot drift apart. The
// rows store bare pointers to the helps, which remain valid because those arrays have static
// storage.
constexpr sf_row sf_rows[] = {
#define ZV_SF_ROW(name, entry, help) {name, &run<sf_builtin::entry>, help},
    ZV_SF_BUILTINS(ZV_SF_ROW)
#undef ZV_SF_ROW
};

// built_count runs first because the array's size must be a constant; built_rows then packs the
// rows that have an entry, so 4 rows with one null entry would give 3. Being constexpr, the table
// is complete before the registrar's constructor reads it.
constexpr auto registered_rows = built_rows<built_count(sf_rows)>(sf_rows);

// The helps are translated in the library's domain, bound first; a program whose path cannot be
// found registers them as written (a later translation binds the domain).
const builtin_table_registrar registrar(registered_rows, bind_library_domain() ? text_domain : nullptr);

}  // namespace

}  // namespace zelv::sf
